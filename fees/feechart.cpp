#include "fees/feechart.h"

#include "payments/moneytexts.h"
#include "platform/chart/chartpicture.h"
#include "platform/ui/look.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace {

// Of a class's width on the axis, the pair of bars takes this share, each bar half of it.
constexpr double pairWidth = 0.7;
const QColor arrearsColour(200, 20, 20);

double yuanOf(numbers::Fen fen)
{
    return double(fen) / 100;
}

} // namespace

FeeChart::FeeChart(QWidget *parent)
    : QChartView(parent), owed_(new QBarSet(QStringLiteral("应交"))),
      paid_(new QBarSet(QStringLiteral("实交"))), series_(new QBarSeries), classAxis_(new QBarCategoryAxis),
      placeAxis_(new QValueAxis(this)), gradeAxis_(new QCategoryAxis), amountAxis_(new QValueAxis)
{
    setObjectName(QStringLiteral("Chart1"));
    setAccessibleName(QStringLiteral("交费统计"));
    setRenderHint(QPainter::Antialiasing);
    owed_->setColor(QColor(150, 170, 200));
    paid_->setColor(QColor(40, 140, 80));
    series_->append(owed_);
    series_->append(paid_);
    series_->setBarWidth(pairWidth);

    auto *chart = new QChart;
    chart->addSeries(series_);
    chart->setTitleFont(ui::font(ui::songFace, 11, true));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(ui::font(ui::songFace, 9));
    classAxis_->setLabelsFont(ui::font(ui::songFace, 8));
    chart->addAxis(classAxis_, Qt::AlignBottom);
    series_->attachAxis(classAxis_);
    // The grades under the classes: an axis of its own whose ranges cover each grade's classes.
    gradeAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    gradeAxis_->setLabelsFont(ui::font(ui::songFace, 9, true));
    gradeAxis_->setGridLineVisible(false);
    chart->addAxis(gradeAxis_, Qt::AlignBottom);
    amountAxis_->setLabelFormat(QStringLiteral("%.0f"));
    amountAxis_->setTitleText(QStringLiteral("金额（元）"));
    amountAxis_->setTitleFont(ui::font(ui::songFace, 9));
    amountAxis_->setLabelsFont(ui::font(ui::songFace, 8));
    chart->addAxis(amountAxis_, Qt::AlignLeft);
    // The classes' places without their names, for classes too many to name.
    placeAxis_->setLabelsVisible(false);
    placeAxis_->setGridLineVisible(false);
    placeAxis_->setTickCount(2);
    series_->attachAxis(amountAxis_);
    setChart(chart);
    connect(series_, &QBarSeries::clicked, this, [this](int index) { emit classClicked(index); });
    connect(series_, &QBarSeries::hovered, this, &FeeChart::nameHoveredClass);
    connect(chart, &QChart::plotAreaChanged, this, &FeeChart::placeArrears);
    draw(QString(), {});
}

void FeeChart::draw(const QString &title, const std::vector<fees::ClassFees> &classes)
{
    chart()->setTitle(title);
    owed_->remove(0, owed_->count());
    paid_->remove(0, paid_->count());
    classAxis_->clear();
    for (const QString &label : gradeAxis_->categoriesLabels())
        gradeAxis_->remove(label);
    for (QGraphicsSimpleTextItem *item : arrears_)
        delete item;
    arrears_.clear();

    QStringList captions;
    QList<qreal> owed;
    QList<qreal> paid;
    double highest = 0;
    for (size_t i = 0; i < classes.size(); ++i) {
        const fees::ClassFees &c = classes[i];
        owed << yuanOf(c.owed);
        paid << yuanOf(c.paid);
        captions << c.className;
        highest = std::max({highest, yuanOf(c.owed), yuanOf(c.paid)});
        auto *figure = new QGraphicsSimpleTextItem(payments::fenDebtYuan(c.debt), chart());
        figure->setFont(ui::font(ui::songFace, 8));
        figure->setBrush(arrearsColour);
        figure->setData(0, std::max(yuanOf(c.owed), yuanOf(c.paid)));
        arrears_.push_back(figure);
        if (i + 1 == classes.size() || classes[i + 1].grade != c.grade)
            gradeAxis_->append(c.grade, double(i) + 0.5);
    }
    // The names decided before they are laid out: hundreds of them that could not be read would cost
    // most of the drawing. The plot area of the last drawing is this one's but for the names' room;
    // before the chart is shown, its layout decides.
    if (isVisible())
        showClassNames(classes.empty() ||
                       fitsClassNames(chart()->plotArea().width() / double(classes.size())));
    // Each set and the axis in one go: a bar at a time would lay the chart out again for each.
    owed_->append(owed);
    paid_->append(paid);
    classAxis_->append(captions);
    placeAxis_->setRange(-0.5, std::max(0.5, double(classes.size()) - 0.5));
    gradeAxis_->setStartValue(-0.5);
    gradeAxis_->setRange(-0.5, std::max(0.5, double(classes.size()) - 0.5));
    // Room above the tallest bar for its figure.
    amountAxis_->setRange(0, highest > 0 ? highest * 1.2 : 1000);
    amountAxis_->applyNiceNumbers();
    placeArrears();
}

void FeeChart::placeArrears()
{
    // Many classes leave a class less room than its figure: the figures and the class names then
    // stand upright (which lays the chart out again, and brings it back here once).
    const double classWidth = chart()->mapToPosition(QPointF(1, 0), series_).x() -
                              chart()->mapToPosition(QPointF(0, 0), series_).x();
    showClassNames(arrears_.empty() || fitsClassNames(classWidth));
    const bool crowded = std::ranges::any_of(arrears_, [classWidth](const QGraphicsSimpleTextItem *figure) {
        return figure->boundingRect().width() + 4 > classWidth;
    });
    if (classAxis_->labelsAngle() != (crowded ? -90 : 0))
        classAxis_->setLabelsAngle(crowded ? -90 : 0);
    for (size_t i = 0; i < arrears_.size(); ++i) {
        QGraphicsSimpleTextItem *figure = arrears_[i];
        const QPointF top = chart()->mapToPosition(QPointF(double(i), figure->data(0).toDouble()), series_);
        const QRectF box = figure->boundingRect();
        figure->setRotation(crowded ? -90 : 0);
        if (crowded)
            figure->setPos(top.x() - box.height() / 2, top.y() - 2);
        else
            figure->setPos(top.x() - box.width() / 2, top.y() - box.height() - 2);
    }
}

bool FeeChart::fitsClassNames(double classWidth) const
{
    // Upright, a name needs a line of its letters; narrower classes would lay their names (and their
    // figures) over each other.
    return classWidth >= QFontMetricsF(classAxis_->labelsFont()).height();
}

void FeeChart::showClassNames(bool shown)
{
    for (QGraphicsSimpleTextItem *figure : arrears_)
        figure->setVisible(shown);
    if (classNamesShown() == shown)
        return;
    // The class axis lays out every name even when it hides them: unnamed, the bars stand on an axis of
    // places, and the class axis keeps the names away from the chart. The grades stay lowest.
    QAbstractAxis *const leaving = shown ? static_cast<QAbstractAxis *>(placeAxis_) : classAxis_;
    QAbstractAxis *const coming = shown ? static_cast<QAbstractAxis *>(classAxis_) : placeAxis_;
    series_->detachAxis(leaving);
    chart()->removeAxis(leaving);
    leaving->setParent(this);
    chart()->removeAxis(gradeAxis_);
    chart()->addAxis(coming, Qt::AlignBottom);
    series_->attachAxis(coming);
    chart()->addAxis(gradeAxis_, Qt::AlignBottom);
}

bool FeeChart::classNamesShown() const
{
    return series_->attachedAxes().contains(classAxis_);
}

void FeeChart::nameHoveredClass(bool entered, int index)
{
    const QStringList captions = classAxis_->categories();
    if (!entered || index < 0 || index >= captions.size()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(),
                       QStringLiteral("%1\n应交：%2\n实交：%3\n欠费：%4")
                           .arg(captions[index], payments::yuan(owed_->at(index)),
                                payments::yuan(paid_->at(index)), arrears_[size_t(index)]->text()),
                       this);
}

std::vector<FeeChart::Bar> FeeChart::drawnBars() const
{
    std::vector<Bar> bars;
    const QStringList captions = classAxis_->categories();
    for (int i = 0; i < owed_->count(); ++i)
        bars.push_back({captions.value(i), owed_->at(i), paid_->at(i), arrears_[size_t(i)]->text()});
    return bars;
}

QList<QPair<QString, int>> FeeChart::drawnGrades() const
{
    QList<QPair<QString, int>> grades;
    double start = gradeAxis_->startValue();
    for (const QString &label : gradeAxis_->categoriesLabels()) {
        const double end = gradeAxis_->endValue(label);
        grades.append({label, int(std::lround(end - start))});
        start = end;
    }
    return grades;
}

QPoint FeeChart::owedBarCentre(int index) const
{
    // The first set's bar stands in the left half of the pair.
    const QPointF inChart =
        chart()->mapToPosition(QPointF(double(index) - pairWidth / 4, owed_->at(index) / 2), series_);
    return mapFromScene(chart()->mapToScene(inChart));
}

QImage FeeChart::picture(const QSize &size, double pixelRatio)
{
    return chart::picture(*this, size, pixelRatio);
}
