/*
 * Draws the fees of each class for a chosen semester and grade, and leads from a bar to the
 * payments behind it. A choice in either box runs redraw(), which fetches the figures into
 * classes_ and hands them to the chart. Clicks, export and printing then work from classes_ and
 * the boxes without fetching again, so classes_ has to stay the list last drawn.
 */
#include "fees/frmjftongji.h"

#include "classes/classstore.h"
#include "core/semesters.h"
#include "fees/feechart.h"
#include "fees/feestatistics.h"
#include "fees/frmjf4.h"
#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/twips.h"
#include "reports/printing.h"
#include "shell/savefile.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Indexes into Combo1, in the order listChoiceRow() is given the captions.
enum Box { Grade, Semester };
const QString title = QStringLiteral("交费统计");
// The picture saved for a screen, and the one printed (its letters the size of the table's).
const QSize pictureSize(1100, 560);
const QSize printedSize(720, 400);
constexpr double printedFineness = 3;

} // namespace

QString Frmjftongji::everyGrade()
{
    return QStringLiteral("（全部年级）");
}

Frmjftongji::Frmjftongji(QWidget *parent)
    : ui::Screen(parent), Chart1(new FeeChart),
      Label1(new QLabel(QStringLiteral("柱上的红字是该班级的欠费（元）；班级太多时，鼠标停在柱形上可看班名和"
                                       "欠费；单击一个班级的柱形，即可查看该班级学生的交费情况。"))),
      Command1(ui::namedButton(QStringLiteral("导出图表…"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("打 印"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Frmjftongji"));
    setWindowTitle(title);

    QBoxLayout *choices = ui::listChoiceRow(this, {{"年级：", 1600}, {"学期：", 2600}}, Combo1);
    for (ui::ChoiceBox *box : Combo1)
        connect(box, &ui::ChoiceBox::chosen, this, ui::guarded(this, &Frmjftongji::redraw));
    // Each button goes in just before the row's last item. The count is read again for the second,
    // so in a row of five Command1 lands at 4 and Command2 at 5, with the last item pushed to 6.
    choices->insertWidget(choices->count() - 1, Command1);
    choices->insertWidget(choices->count() - 1, Command2);
    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmjftongji::exportChart));
    connect(Command2, &QPushButton::clicked, this, ui::guarded(this, &Frmjftongji::printChart));

    Chart1->setMinimumSize(ui::twipsToPixels(13500, this), ui::twipsToPixels(6600, this, Qt::Vertical));
    connect(Chart1, &FeeChart::classClicked, this, ui::guarded(this, &Frmjftongji::Chart1_Click));
    Label1->setObjectName(QStringLiteral("Label1"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(Label1);
    layout->addWidget(Chart1);
    // Comes last because it fills both boxes and draws, which needs the boxes and the chart in
    // place.
    load();
}

void Frmjftongji::load()
{
    // The entry for every grade must stay first: redraw() and gradeCaption() recognise it by index
    // 0, not by its text.
    Combo1[Grade]->replaceEntries(QStringList{everyGrade()} + classes::store::classValues(KeyColumn::Grade));
    const semesters::SemesterList terms = semesters::semesterList(semesters::Family::Fee);
    Combo1[Semester]->replaceEntries(terms.labels);
    Combo1[Semester]->setCurrentIndex(terms.preselected);
    redraw();
}

QString Frmjftongji::semester() const
{
    return Combo1[Semester]->currentText().trimmed();
}

QString Frmjftongji::gradeCaption() const
{
    // The words for titles and the file name, without the brackets that the box's own entry
    // carries.
    return Combo1[Grade]->currentIndex() > 0 ? Combo1[Grade]->currentText() : QStringLiteral("全部年级");
}

void Frmjftongji::redraw()
{
    // An empty grade stands for every grade here; the bracketed entry itself is never passed on as
    // a grade.
    classes_ = fees::classFeesOf(semester(), Combo1[Grade]->currentIndex() > 0 ? Combo1[Grade]->currentText()
                                                                               : QString());
    Chart1->draw(QStringLiteral("%1 %2 各班交费情况（柱上红字为欠费）").arg(gradeCaption(), semester()),
                 classes_);
}

void Frmjftongji::Chart1_Click(int index)
{
    // The index counts within classes_, the list last given to the chart. Negative values are
    // turned away before the cast, which would make them huge; with three classes only 0 to 2
    // pass.
    if (index < 0 || size_t(index) >= classes_.size())
        return;
    const fees::ClassFees &picked = classes_[size_t(index)];
    Frmjf4 *query = ui::ScreenRegistry::open<Frmjf4>();
    query->bringToFront();
    // The grade goes along with the class name, and the semester is the one the chart shows, so
    // the query covers the same students as the bars.
    query->showClass(picked.grade, picked.className, semester());
}

// True means the message was shown and the caller must stop, before a picture or report is made of
// an empty chart.
bool Frmjftongji::tellWhenNothingDrawn()
{
    if (!classes_.empty())
        return false;
    msg::msgbox(QStringLiteral("所选的年级和学期没有学生！"), msg::Icon::Warning, msg::Buttons::Ok, title);
    return true;
}

void Frmjftongji::exportChart()
{
    if (tellWhenNothingDrawn())
        return;
    savefile::savePicture(this, Chart1->picture(pictureSize),
                          QStringLiteral("%1%2交费统计.png").arg(semester(), gradeCaption()));
}

void Frmjftongji::printChart()
{
    if (tellWhenNothingDrawn())
        return;
    reports::showDocument(fees::statisticsReport(classes_, semester(), gradeCaption(),
                                                 Chart1->picture(printedSize, printedFineness)),
                          title);
}
