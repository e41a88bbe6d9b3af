/*
 * Draws how one course's scores spread over the bands as a bar chart and renders it as an image.
 * The constructor builds the series and both axes once; draw then replaces only the title, the bar
 * values and the range of the count axis. The counts are kept nowhere but in the two bar sets, so
 * drawnBands reads them back from there.
 */
#include "scores/scoredistribution.h"

#include "platform/chart/chartpicture.h"
#include "platform/ui/look.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

ScoreDistribution::ScoreDistribution(QWidget *parent)
    : QChartView(parent), failing_(new QBarSet(QStringLiteral("不及格"))),
      passing_(new QBarSet(QStringLiteral("及格")))
{
    setObjectName(QStringLiteral("Chart1"));
    setAccessibleName(QStringLiteral("成绩分布"));
    setRenderHint(QPainter::Antialiasing);
    // Two sets stacked, each empty where the other has its bar: the failing band alone is red.
    failing_->setColor(QColor(220, 30, 30));
    passing_->setColor(QColor(60, 110, 190));
    auto *series = new QStackedBarSeries;
    series->append(failing_);
    series->append(passing_);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));

    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->setVisible(false);
    chart->setTitleFont(ui::font(QStringLiteral("宋体"), 11, true));
    QStringList captions;
    for (int band = 0; band < scores::bandCount; ++band)
        captions << bandCaption(band);
    auto *bands = new QBarCategoryAxis;
    bands->append(captions);
    bands->setLabelsFont(ui::font(QStringLiteral("宋体"), 8));
    chart->addAxis(bands, Qt::AlignBottom);
    series->attachAxis(bands);
    auto *counts = new QValueAxis;
    counts->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
    // draw reaches the count axis through chart(), so the axis must be added and this chart set
    // before the first call below.
    setChart(chart);
    draw(QString(), {});
}

QString ScoreDistribution::bandCaption(int band)
{
    const int floor = scores::bandFloors[size_t(band)];
    // Band 1 ends at 69, one below the next floor of 70; the last band has no next floor and ends
    // at 100.
    const int top = band + 1 < scores::bandCount ? scores::bandFloors[size_t(band + 1)] - 1 : 100;
    return QStringLiteral("%1-%2").arg(floor).arg(top);
}

void ScoreDistribution::draw(const QString &course, const std::array<int, scores::bandCount> &bands)
{
    chart()->setTitle(course.isEmpty() ? QString() : QStringLiteral("%1 成绩分布").arg(course));
    // append adds at the end, so without emptying the sets first the new counts would land behind
    // the old ones.
    failing_->remove(0, failing_->count());
    passing_->remove(0, passing_->count());
    int highest = 0;
    for (int band = 0; band < scores::bandCount; ++band) {
        const int count = bands[size_t(band)];
        // Both sets get a value for every band, zeros included, so that an index means the same
        // band in each.
        failing_->append(band == 0 ? count : 0);
        passing_->append(band == 0 ? 0 : count);
        highest = std::max(highest, count);
    }
    // Whole people on the axis, with a little room above the tallest bar for its label.
    auto *counts = qobject_cast<QValueAxis *>(chart()->axes(Qt::Vertical).value(0));
    // A tallest bar of 20 gives 20 + 1 + 2 = 23, which applyNiceNumbers then rounds; the minimum
    // of 4 keeps a usable range when there are no scores.
    counts->setRange(0, std::max(4, highest + 1 + highest / 8));
    counts->applyNiceNumbers();
}

std::array<int, scores::bandCount> ScoreDistribution::drawnBands() const
{
    std::array<int, scores::bandCount> bands{};
    for (int band = 0; band < scores::bandCount && band < failing_->count(); ++band)
        bands[size_t(band)] = int(failing_->at(band) + passing_->at(band));
    return bands;
}

QImage ScoreDistribution::picture(const QSize &size, double pixelRatio)
{
    return chart::picture(*this, size, pixelRatio);
}
