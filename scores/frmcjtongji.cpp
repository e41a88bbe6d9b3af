/*
 * Counts the scores of a grade, or of one of its classes, for a semester and exam type, and shows
 * the figures in a grid beside a chart of one course's distribution. A choice in any of the first
 * four boxes leads to recount, which replaces lines_ and from it rebuilds the grid, the course
 * list and the chart. A choice of course only draws another of the lines already counted. Printing
 * uses lines_ too, so the sheet carries the figures on screen.
 */
#include "scores/frmcjtongji.h"

#include "classes/classstore.h"
#include "core/semesters.h"
#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/twips.h"
#include "reports/datareport.h"
#include "reports/printing.h"
#include "scores/scoredistribution.h"
#include "scores/scoresheets.h"
#include "scores/scorestore.h"
#include "shell/browser.h"
#include "shell/gridexport.h"
#include "shell/savefile.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

// Positions in Combo1, in the order of the captions given to listChoiceRow.
enum Box { Grade, ClassName, Semester, Type, Course };
// The order must be that of the texts from figuresTexts, which fillGrid copies column by column.
const char *const headers[] = {"课程",   "班级",   "人数",   "平均分", "最高分",
                               "最低分", "及格率", "优秀率", "标准差"};
// Taken from headers, so a new caption also needs a width below; a width left out would be 0.
constexpr int columnCount = int(std::size(headers));
// The course and the class take more room than the figures.
const int widths[columnCount] = {1400, 1400, 900, 900, 900, 900, 900, 900, 900};
// The picture saved for a screen, and the one printed (its letters the size of the table's).
const QSize pictureSize(960, 540);
const QSize printedSize(640, 360);
constexpr double printedFineness = 3;

void tellNothingCounted()
{
    msg::msgbox(QStringLiteral("所选的班级、学期和类型没有成绩！"), msg::Icon::Warning, msg::Buttons::Ok,
                QStringLiteral("成绩统计"));
}

} // namespace

// The entry loadClasses puts ahead of the real classes. It is only shown: oneClassChosen goes by
// its position, and recount passes an empty class name in its place.
QString Frmcjtongji::everyClass()
{
    return QStringLiteral("（全部班级）");
}

Frmcjtongji::Frmcjtongji(QWidget *parent)
    : ui::Screen(parent), MSF1(new ui::Grid), Chart1(new ScoreDistribution),
      Command1(ui::namedButton(QStringLiteral("导出图表…"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("打 印"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Frmcjtongji"));
    setWindowTitle(QStringLiteral("成绩统计"));

    QBoxLayout *choices = ui::listChoiceRow(
        this, {{"年级：", 1300}, {"班级：", 1300}, {"学期：", 2600}, {"类型：", 1300}, {"课程：", 1300}},
        Combo1);
    for (size_t i = 0; i < Combo1.size(); ++i)
        connect(Combo1[i], &ui::ChoiceBox::chosen, this, ui::guarded([this, i] { Combo1_Click(int(i)); }));

    MSF1->setObjectName(QStringLiteral("MSF1"));
    MSF1->setAccessibleName(QStringLiteral("成绩统计"));
    gridexport::attach(MSF1, 4);
    browser::layoutCaptions(MSF1, headers, widths);
    // Room for the nine columns beside a chart of the five bands, within a 1366×768 desktop.
    MSF1->setFixedSize(ui::twipsToPixels(9300, this), ui::twipsToPixels(4800, this, Qt::Vertical));
    Chart1->setFixedSize(ui::twipsToPixels(5700, this), ui::twipsToPixels(4800, this, Qt::Vertical));

    auto *body = new QHBoxLayout;
    body->addWidget(MSF1);
    body->addWidget(Chart1);

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmcjtongji::exportChart));
    connect(Command2, &QPushButton::clicked, this, ui::guarded(this, &Frmcjtongji::printAll));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(body);
    layout->addLayout(ui::centredButtons({Command1, Command2}));

    load();
}

// The semester and type are set quietly first. Choosing the grade last sets off Combo1_Click,
// which loads the classes and counts once with every other box ready; an earlier choice would
// count without a semester or type.
void Frmcjtongji::load()
{
    Combo1[Grade]->replaceEntries(classes::store::classValues(KeyColumn::Grade));
    const semesters::SemesterList terms = semesters::semesterList(semesters::Family::Course);
    Combo1[Semester]->replaceEntries(terms.labels);
    Combo1[Semester]->setCurrentIndex(terms.preselected);
    Combo1[Type]->replaceEntries(scores::examTypes());
    Combo1[Type]->setCurrentIndex(0);
    Combo1[Grade]->choose(0);
}

void Frmcjtongji::Combo1_Click(int index)
{
    if (index == Grade)
        loadClasses();
    // The course does not enter into the count, so the figures at hand are enough to redraw the
    // chart.
    if (index == Course)
        drawCourse();
    else
        recount();
}

void Frmcjtongji::loadClasses()
{
    Combo1[ClassName]->replaceEntries(QStringList{everyClass()} +
                                      classes::store::classesOfGrade(Combo1[Grade]->currentText()));
}

// Index 0 is the entry for all classes and -1 means no choice; both stand for the whole grade.
bool Frmcjtongji::oneClassChosen() const
{
    return Combo1[ClassName]->currentIndex() > 0;
}

// The grid and the printed sheet both get their caption here, so they word it alike.
QString Frmcjtongji::acrossCaption() const
{
    return oneClassChosen() ? Combo1[ClassName]->currentText() : QStringLiteral("全年级");
}

void Frmcjtongji::recount()
{
    // An empty name asks for the samples of the whole grade.
    const QString className = oneClassChosen() ? Combo1[ClassName]->currentText() : QString();
    lines_ = scores::courseFigures(scores::scoreSamples(Combo1[Grade]->currentText(), className,
                                                        Combo1[Semester]->currentText().trimmed(),
                                                        Combo1[Type]->currentText().trimmed()));
    fillGrid();
    // Remembered before the list is replaced, so that the same course stays drawn when the
    // operator changes class, semester or type.
    const QString drawn = Combo1[Course]->currentText();
    QStringList courses;
    for (const scores::CourseFigures &line : lines_)
        if (line.className.isEmpty())
            courses << line.course;
    // Only lines with an empty class name supplied a course, since the lines of single classes
    // would list it again.
    Combo1[Course]->replaceEntries(courses);
    // A course missing from the new list gives indexOf -1, which max turns into 0, the first
    // course; one found at 2 stays chosen at 2.
    Combo1[Course]->setCurrentIndex(std::max(0, int(courses.indexOf(drawn))));
    // Setting the index does not set off the box's reaction, so the chart is drawn from here.
    drawCourse();
}

void Frmcjtongji::fillGrid()
{
    MSF1->setRows(1 + int(lines_.size()));
    for (int row = 0; row < int(lines_.size()); ++row) {
        const QStringList texts = scores::figuresTexts(lines_[size_t(row)], acrossCaption());
        for (int col = 0; col < columnCount; ++col)
            MSF1->setText(1 + row, col, texts[col]);
    }
}

// Looks for the line that covers the course as a whole, the one without a class name.
void Frmcjtongji::drawCourse()
{
    const QString course = Combo1[Course]->currentText();
    for (const scores::CourseFigures &line : lines_)
        if (line.className.isEmpty() && line.course == course) {
            Chart1->draw(course, line.figures.bands);
            return;
        }
    // Without a matching line, as when nothing was counted, an empty title and no bands replace
    // the course drawn before.
    Chart1->draw(QString(), {});
}

void Frmcjtongji::exportChart()
{
    // With no lines the chart has no course to show, so the operator is told and no file is
    // offered.
    if (lines_.empty()) {
        tellNothingCounted();
        return;
    }
    savefile::savePicture(this, Chart1->picture(pictureSize),
                          QStringLiteral("%1成绩分布.png").arg(Combo1[Course]->currentText()));
}

void Frmcjtongji::printAll()
{
    if (lines_.empty()) {
        tellNothingCounted();
        return;
    }
    // The heading names the class when one is chosen and the grade otherwise, matching what
    // recount counted.
    const scores::SheetHeading heading{reports::schoolName(),
                                       oneClassChosen()
                                           ? QStringLiteral("班级：") + Combo1[ClassName]->currentText()
                                           : QStringLiteral("年级：") + Combo1[Grade]->currentText(),
                                       Combo1[Semester]->currentText(), Combo1[Type]->currentText()};
    // The chart is rendered anew at the print size, independent of its size on screen.
    reports::showDocument(scores::statisticsSheet(lines_, acrossCaption(), heading,
                                                  Chart1->picture(printedSize, printedFineness)),
                          QStringLiteral("成绩统计"));
}
