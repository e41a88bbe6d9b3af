/*
 * Four choice boxes decide which scores a grid shows, a row per student and a column per course.
 * The constructor's load sets the boxes without setting off their reactions and fills the grid
 * once; after that the operator's choice in a box goes through Combo1_Click to refill, which
 * empties the grid and has cjfilldata read the table again. A grade choice renews the class list
 * first. Printing works from the same boxes and, for a transcript, from the grid's current row.
 */
#include "scores/frmcj1.h"

#include "classes/classstore.h"
#include "core/semesters.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/twips.h"
#include "scores/scoreprinting.h"
#include "scores/scorestore.h"
#include "scores/scoretable.h"
#include "shell/browser.h"
#include "shell/gridexport.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

#include <utility>

namespace {

// Positions in Combo1. They must follow the order of the captions handed to listChoiceRow in the
// constructor.
enum Box { Grade, ClassName, Semester, Type };

// The columns before the scores, after the narrow column 0.
const char *const leadHeaders[] = {"学号", "姓名", "学期", "类型"};
// Column 0 is narrow and 1 to 4 hold the lead fields, so course i stands in column 5 + i, with the
// total and the average behind the last course.
constexpr int firstScoreColumn = 5;
// Below the students the grid keeps a band of empty rows.
constexpr int emptyRowsBelow = 29;
constexpr int defaultWidthTwips = 960;
const QColor failingColor(255, 0, 0);

void writeCell(ui::Grid *grid, int row, int col, const scores::ScoreCell &cell)
{
    grid->setText(row, col, cell.text);
    if (cell.failing)
        grid->setCellForeground(row, col, failingColor);
}

// Sets the grid's width from the number of courses: three courses give 3 + 5 + 2 = 10 columns, the
// courses in 5 to 7, the total in 8 and the average in 9.
void layOutColumns(ui::Grid *grid, const QStringList &courses)
{
    const int courseCount = int(courses.size());
    grid->setCols(courseCount + firstScoreColumn + 2);
    for (int col = 1; col < firstScoreColumn; ++col)
        grid->setText(0, col, QString::fromUtf8(leadHeaders[col - 1]));
    for (int i = 0; i < courseCount; ++i)
        grid->setText(0, firstScoreColumn + i, courses[i]);
    grid->setText(0, firstScoreColumn + courseCount, QStringLiteral("总分"));
    grid->setText(0, firstScoreColumn + courseCount + 1, QStringLiteral("平均分"));
    // Column 3 holds the semester, whose labels need more room than the rest.
    for (int col = 0; col < grid->cols(); ++col)
        grid->setColWidthTwips(col, col == 0 ? 150 : col == 3 ? 2300 : defaultWidthTwips);
    for (int col = 1; col < grid->cols(); ++col)
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignTop);
}

// Relies on student.scores having one cell per course in the order of the headers, as the total
// and average go wherever the scores end.
void writeStudent(ui::Grid *grid, int row, const scores::StudentLine &student)
{
    const QString lead[] = {student.number, student.name, student.semester, student.type};
    // The order of lead must match leadHeaders, since both are read with col - 1.
    for (int col = 1; col < firstScoreColumn; ++col)
        grid->setText(row, col, lead[col - 1]);
    int col = firstScoreColumn;
    for (const scores::ScoreCell &score : student.scores)
        writeCell(grid, row, col++, score);
    grid->setText(row, col++, student.total);
    writeCell(grid, row, col, student.average);
}

} // namespace

Frmcj1::Frmcj1(QWidget *parent)
    : ui::Screen(parent), MSF1(new ui::Grid),
      Command1(ui::namedButton(QStringLiteral("修 改"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("删 除"), QStringLiteral("Command2"))),
      Command3(ui::namedButton(QStringLiteral("打印成绩单"), QStringLiteral("Command3"))),
      Command4(ui::namedButton(QStringLiteral("学生成绩单"), QStringLiteral("Command4")))
{
    setObjectName(QStringLiteral("Frmcj1"));
    setWindowTitle(QStringLiteral("成绩浏览"));

    QBoxLayout *choices = ui::listChoiceRow(
        this, {{"年级：", 1300}, {"班级：", 1300}, {"学期：", 2600}, {"类型：", 1300}}, Combo1);
    for (size_t i = 0; i < Combo1.size(); ++i)
        connect(Combo1[i], &ui::ChoiceBox::chosen, this, ui::guarded([this, i] { Combo1_Click(int(i)); }));
    // The grades are read again whenever their list opens, so a grade added meanwhile can be
    // picked.
    connect(Combo1[Grade], &ui::ChoiceBox::droppingDown, this, ui::guarded(this, &Frmcj1::loadGrades));

    MSF1->setObjectName(QStringLiteral("MSF1"));
    gridexport::attach(MSF1, 4);
    MSF1->setFixedSize(ui::twipsToPixels(14400, this), ui::twipsToPixels(5400, this, Qt::Vertical));
    auto *frame = new QGroupBox(QStringLiteral("成绩浏览"));
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(MSF1);

    connect(Command3, &QPushButton::clicked, this, ui::guarded(this, &Frmcj1::printClassSheet));
    connect(Command4, &QPushButton::clicked, this, ui::guarded(this, &Frmcj1::printTranscript));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(frame);
    layout->addLayout(ui::centredButtons({Command1, Command2, Command3, Command4}));

    // Comes last because it fills the boxes and the grid built above.
    load();
}

void Frmcj1::load()
{
    // Each box's choice would fill the grid again with what the next box replaces: the boxes are
    // set first and the grid filled once, as the last of those reactions would leave it.
    fillGrades();
    Combo1[Grade]->setCurrentIndex(0);
    // Reads the grade from its box, so the grade has to be set before this.
    loadClasses();
    const semesters::SemesterList terms = semesters::semesterList(semesters::Family::Course);
    Combo1[Semester]->replaceEntries(terms.labels);
    Combo1[Semester]->setCurrentIndex(terms.preselected);
    Combo1[Type]->replaceEntries(scores::examTypes());
    Combo1[Type]->setCurrentIndex(0);
    cjfilldata();
    filledSinceActivation_ = true;
}

// Replaces only the entries. The caller picks the grade: load quietly, loadGrades with choose,
// which sets off the reaction that loads classes and scores.
void Frmcj1::fillGrades()
{
    Combo1[Grade]->replaceEntries(classes::store::classValues(KeyColumn::Grade));
}

void Frmcj1::loadGrades()
{
    fillGrades();
    Combo1[Grade]->choose(0);
}

// For a grade without classes the old class list stays in its box, and Combo1_Click takes the
// choice away on false.
bool Frmcj1::loadClasses()
{
    const QStringList classes = classes::store::classesOfGrade(Combo1[Grade]->currentText().trimmed());
    if (classes.isEmpty())
        return false;
    Combo1[ClassName]->replaceEntries(classes);
    // The grade's reaction goes on to fill the grid; the class's own would do it once more.
    Combo1[ClassName]->setCurrentIndex(0);
    return true;
}

// The exchange reads the flag and clears it at once, so only the first activation after load is
// skipped; later ones read the scores anew and show what was entered in between.
void Frmcj1::activated()
{
    // The activation that ends the opening finds the grid as the load just filled it.
    if (std::exchange(filledSinceActivation_, false))
        return;
    refill();
}

void Frmcj1::Combo1_Click(int index)
{
    // The classes are loaded only when the grade changed. If it has none, class and semester are
    // left unchosen and the grid is not touched.
    if (index == Grade && !loadClasses()) {
        Combo1[ClassName]->setCurrentIndex(-1);
        Combo1[Semester]->setCurrentIndex(-1);
        return;
    }
    refill();
}

void Frmcj1::refill()
{
    // Needed because cjfilldata returns early when there are no students; the scores of the former
    // choice would otherwise stand under the new one.
    MSF1->clear();
    cjfilldata();
}

void Frmcj1::cjfilldata()
{
    const scores::ScoreTable table = scores::readScoreTable(Combo1[ClassName]->currentText().trimmed(),
                                                            Combo1[Semester]->currentText().trimmed(),
                                                            Combo1[Type]->currentText().trimmed());
    if (table.students.empty())
        return;
    layOutColumns(MSF1, table.courses);
    const int students = int(table.students.size());
    // One header row, the students and the empty band: 30 students make 1 + 30 + 29 = 60 rows,
    // with the students in rows 1 to 30.
    MSF1->setRows(1 + students + emptyRowsBelow);
    for (int i = 0; i < students; ++i)
        writeStudent(MSF1, 1 + i, table.students[size_t(i)]);
    // Puts the current row just below the last student, so printTranscript has no student's row to
    // read until the operator picks one.
    MSF1->setRow(1 + students);
    // The grid's own widths are the least a column gets: no course name or semester is cut off.
    browser::widenColumnsToText(MSF1);
}

void Frmcj1::printClassSheet()
{
    scores::printClassSheet(Combo1[ClassName]->currentText().trimmed(),
                            Combo1[Semester]->currentText().trimmed(), Combo1[Type]->currentText().trimmed());
}

void Frmcj1::printTranscript()
{
    // Column 1 is where writeStudent puts the student number.
    scores::printTranscript(browser::selectedCell(MSF1, 1).trimmed());
}
