/*
 * Checks the table that the score browser builds from stored scores, and the lists that its four
 * boxes offer. A test stores scores, opens the browser, picks with choose() and compares
 * shownTable() with rows made by header() and line(), and redCells() with "row,column" texts. A
 * row holds four fixed cells, one cell per course, then the total and the average. The table is
 * filled on opening, on a choice and on activation, so a score stored in between shows only after
 * the next of these.
 */
#include "core/semesters.h"
#include "platform/db/testhooks.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "scores/frmcj1.h"
#include "shell/mdiform1.h"
#include "tests/scores/scorescreens.h"
#include "tests/support/operator.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace {

// Subscripts into the browser's Combo1, so the order must match the order of the boxes there. The
// enum is unscoped so that its names can be used as subscripts directly.
enum Box { Grade, ClassName, Semester, Type };

class ScoreBrowser : public ScoreScreens
{
protected:
    // The header over the courses given, as the browser lays it out.
    static QStringList header(std::initializer_list<const char *> courses)
    {
        QStringList texts = textsOf({"学号", "姓名", "学期", "类型"});
        for (const char *course : courses)
            texts << QString::fromUtf8(course);
        return texts << QStringLiteral("总分") << QStringLiteral("平均分");
    }
    // A student's row: number, name, the term and type, then the cells given.
    static QStringList line(const char *number, const char *name, std::initializer_list<const char *> cells,
                            const char *type = "期中考试")
    {
        QStringList texts = textsOf({number, name, term, type});
        for (const char *cell : cells)
            texts << QString::fromUtf8(cell);
        return texts;
    }
};

TEST_F(ScoreBrowser, LoadOffersGradesClassesTheSixSemestersAndTheTypes)
{
    ASSERT_NE(openScoreBrowser(), nullptr);
    EXPECT_EQ(scoreBrowser->windowTitle(), QStringLiteral("成绩浏览"));
    // The grades are sorted before the comparison, so this test does not fix their order. The
    // first one is preselected, and the classes expected below therefore depend on which grade
    // that turns out to be.
    QStringList grades = op::entries(scoreBrowser->Combo1[Grade]);
    grades.sort();
    EXPECT_EQ(grades, textsOf({"2007级", "2008级"}));
    EXPECT_EQ(scoreBrowser->Combo1[Grade]->currentIndex(), 0);
    const QString grade = scoreBrowser->Combo1[Grade]->currentText();
    QStringList classes = op::entries(scoreBrowser->Combo1[ClassName]);
    classes.sort();
    EXPECT_EQ(classes,
              grade == QStringLiteral("2007级") ? textsOf({"计算机1班", "计算机2班"}) : textsOf({"会计1班"}));
    EXPECT_EQ(scoreBrowser->Combo1[ClassName]->currentIndex(), 0);

    // The expected semesters come from the same list function that other code can call, not from
    // literals, so the check holds for whatever labels it returns; the preselected one must be the
    // fixture's term.
    const semesters::SemesterList terms = semesters::semesterList(semesters::Family::Course);
    EXPECT_EQ(op::entries(scoreBrowser->Combo1[Semester]), terms.labels);
    EXPECT_EQ(scoreBrowser->Combo1[Semester]->currentText(), QString::fromUtf8(term));
    EXPECT_EQ(op::entries(scoreBrowser->Combo1[Type]), textsOf({"期中考试", "月考"}));
    EXPECT_EQ(scoreBrowser->Combo1[Type]->currentIndex(), 0);

    for (const ui::ChoiceBox *box : scoreBrowser->Combo1)
        EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();
    EXPECT_EQ(scoreBrowser->Combo1[Semester]->accessibleName(), QStringLiteral("学期："));
    EXPECT_EQ(scoreBrowser->Command1->text(), QStringLiteral("修 改"));
    EXPECT_EQ(scoreBrowser->Command2->text(), QStringLiteral("删 除"));
}

// A grade's classes by pinyin (hui, qi, shu); by character code 数控 would come before 汽修.
TEST_F(ScoreBrowser, AGradesClassesAreOfferedInPinyinOrder)
{
    // Stored in the reverse of the expected order, so a list in stored order would fail too.
    for (const char *name : {"数控1班", "汽修1班"})
        insert(QStringLiteral("class"),
               {QStringLiteral("2008级"), QString::fromUtf8(name), QStringLiteral("301"),
                QStringLiteral("三年"), QStringLiteral("机械"), QStringLiteral("王老师"),
                QStringLiteral("无")});
    ASSERT_NE(openScoreBrowser(), nullptr);
    choose(Grade, "2008级");
    EXPECT_EQ(op::entries(scoreBrowser->Combo1[ClassName]), textsOf({"会计1班", "汽修1班", "数控1班"}));
}

TEST_F(ScoreBrowser, ExamTypesAreOfferedInPinyinOrder)
{
    // Stored after the fixture's types, yet expected first: bu comes before qi and yue.
    insert(QStringLiteral("kaoshileixing"), {QStringLiteral("补考")});
    ASSERT_NE(openScoreBrowser(), nullptr);
    EXPECT_EQ(op::entries(scoreBrowser->Combo1[Type]), textsOf({"补考", "期中考试", "月考"}));
}

// One student's scores with the cells and red marks they should give. The scores are stored in the
// order listed, which is also the order of the columns.
struct ScoreCase
{
    const char *name;
    std::vector<std::pair<const char *, double>> scores;
    // The scores as shown, then the total and the average.
    QStringList cells;
    // Columns in red, counted from the first score.
    std::vector<int> red;

    friend void PrintTo(const ScoreCase &c, std::ostream *os) { *os << c.name; }
};

class StudentLines : public ScoreBrowser, public testing::WithParamInterface<ScoreCase>
{
};

// Totals are exact and the average is rounded half up from the exact value; scores and averages
// below 60 are red, totals never.
TEST_P(StudentLines, ShowTheScoresTheirTotalAndTheRoundedAverage)
{
    const ScoreCase &c = GetParam();
    // Each course is stored by a call of its own, and the browser must still gather them into one
    // row.
    for (const auto &[course, score] : c.scores)
        addScores("07001", "期中考试", {{course, score}});
    openScoreBrowser();
    choose(Grade, "2007级");
    choose(ClassName, "计算机1班");

    const Rows shown = shownTable();
    // The header and a single student. The assertion is fatal because shown[1] is read next.
    ASSERT_EQ(shown.size(), 2);
    QStringList expected = textsOf({"07001", "张三", term, "期中考试"});
    expected << c.cells;
    EXPECT_EQ(shown[1], expected);
    QStringList red;
    // Grid column 0 is not part of the shown cells and columns 1 to 4 are the fixed ones, so the
    // first score is in column 5. In the first case the 55 has offset 1, which gives "1,6".
    for (int col : c.red)
        red << QStringLiteral("1,%1").arg(5 + col);
    EXPECT_EQ(redCells(), red);
}

// With two courses the offsets are 0 and 1 for the scores, 2 for the total and 3 for the average.
// For 50.1 and 50.2 the total is 100.3 and the average 50.15, shown as 50.2. For 64.2 and 55.7 the
// exact average 59.95 is shown as 60 and is not red, so the colour goes by the rounded value. In
// the case of zeros the total of 0 stays uncoloured although it is below 60.
INSTANTIATE_TEST_SUITE_P(
    ScoreBrowser, StudentLines,
    testing::Values(ScoreCase{"one_below_60",
                              {{"语文", 85}, {"数学", 55}, {"英语", 90}},
                              textsOf({"85", "55", "90", "230", "76.7"}),
                              {1}},
                    ScoreCase{"average_59_5_is_red",
                              {{"语文", 59}, {"数学", 60}},
                              textsOf({"59", "60", "119", "59.5"}),
                              {0, 3}},
                    // In single precision this average would be 59.9 and red.
                    ScoreCase{"exact_59_95_rounds_up_to_60",
                              {{"语文", 64.2}, {"数学", 55.7}},
                              textsOf({"64.2", "55.7", "119.9", "60"}),
                              {1}},
                    ScoreCase{"decimals_add_up_exactly",
                              {{"语文", 50.1}, {"数学", 50.2}},
                              textsOf({"50.1", "50.2", "100.3", "50.2"}),
                              {0, 1, 3}},
                    ScoreCase{"two_decimals",
                              {{"语文", 85.25}, {"数学", 90}},
                              textsOf({"85.25", "90", "175.25", "87.6"}),
                              {}},
                    ScoreCase{"zeros", {{"语文", 0}, {"数学", 0}}, textsOf({"0", "0", "0", "0"}), {0, 1, 3}}),
    [](const testing::TestParamInfo<ScoreCase> &param) { return std::string(param.param.name); });

TEST_F(ScoreBrowser, ThreeStudentsFillThreeRowsOverTwentyNineEmptyOnes)
{
    // Stored out of order, so the rows below show that students are listed by number.
    for (const char *number : {"07003", "07001", "07002"})
        addScores(number, "期中考试", {{"语文", 70}, {"数学", 80}});
    openScoreBrowser();
    choose(Grade, "2007级");
    choose(ClassName, "计算机1班");

    const ui::Grid *grid = scoreBrowser->MSF1;
    EXPECT_EQ(shownTable(), Rows({header({"语文", "数学"}), line("07001", "张三", {"70", "80", "150", "75"}),
                                  line("07002", "李四", {"70", "80", "150", "75"}),
                                  line("07003", "王五", {"70", "80", "150", "75"})}));
    // One header row, three students and 29 empty rows make 33.
    EXPECT_EQ(grid->rows(), 33);
    // Two courses and seven others: column 0, the four fixed columns, the total and the average.
    EXPECT_EQ(grid->cols(), 2 + 7);
    // The current row is the first empty one, just after the last student.
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->colWidthTwips(0), 150);
    EXPECT_GE(grid->colWidthTwips(3), 2300);
    for (int col = 1; col < grid->cols(); ++col)
        EXPECT_EQ(grid->colAlignment(col), Qt::AlignLeft | Qt::AlignTop) << col;
}

// Scores go under their course's name, whatever the order or number of a student's rows.
TEST_F(ScoreBrowser, ACourseAStudentLacksStaysEmptyAndTheTotalsStayUnderTheirHeaders)
{
    // The second student has no 数学, so 55 must land in the third course column, grid column 7, and
    // not move up into the gap. The average counts the courses the student has: 125 / 2 = 62.5,
    // not 125 / 3.
    addScores("07001", "期中考试", {{"语文", 80}, {"数学", 50}, {"英语", 90}});
    addScores("07002", "期中考试", {{"语文", 70}, {"英语", 55}});
    openScoreBrowser();
    choose(Grade, "2007级");
    choose(ClassName, "计算机1班");

    EXPECT_EQ(shownTable(), Rows({header({"语文", "数学", "英语"}),
                                  line("07001", "张三", {"80", "50", "90", "220", "73.3"}),
                                  line("07002", "李四", {"70", "", "55", "125", "62.5"})}));
    EXPECT_EQ(redCells(), textsOf({"1,6", "2,7"}));
}

TEST_F(ScoreBrowser, ACourseTheFirstStudentLacksGetsAColumnBeforeTheTotal)
{
    addScores("07001", "期中考试", {{"语文", 80}, {"数学", 60}});
    // The second student's rows come in another order and bring a new course. 语文 and 数学 keep the
    // places the first student gave them, and 体育 is added after them, which moves the total and
    // average one column on for both students.
    addScores("07002", "期中考试", {{"数学", 70}, {"体育", 58}, {"语文", 90}});
    openScoreBrowser();
    choose(Grade, "2007级");
    choose(ClassName, "计算机1班");

    EXPECT_EQ(shownTable(),
              Rows({header({"语文", "数学", "体育"}), line("07001", "张三", {"80", "60", "", "140", "70"}),
                    line("07002", "李四", {"90", "70", "58", "218", "72.7"})}));
    // Only the 58 is red; the first student's empty cell under 体育 is not taken for a zero.
    EXPECT_EQ(redCells(), textsOf({"2,7"}));
}

// A student's rows come in the order they were stored, not sorted by course.
TEST_F(ScoreBrowser, TheFirstStudentsCoursesInTheirStoredOrderGiveTheColumns)
{
    addScores("07001", "期中考试", {{"英语", 80}, {"语文", 70}, {"数学", 60}});
    openScoreBrowser();
    choose(Grade, "2007级");
    choose(ClassName, "计算机1班");
    // value(0) gives an empty row if nothing is shown, so the test then fails in the comparison
    // instead of reading out of range.
    EXPECT_EQ(shownTable().value(0), header({"英语", "语文", "数学"}));
}

TEST_F(ScoreBrowser, AMovedStudentIsShownUnderThePresentClass)
{
    addScores("07001", "期中考试", {{"语文", 80}});
    addScores("07003", "期中考试", {{"语文", 75}});
    // Moved after the score was stored, so the class shown has to come from the student's present
    // record and not from the time of the exam.
    moveStudent("07003", "计算机2班");
    openScoreBrowser();
    choose(Grade, "2007级");
    choose(ClassName, "计算机1班");
    EXPECT_EQ(shownTable(), Rows({header({"语文"}), line("07001", "张三", {"80", "80", "80"})}));
    choose(ClassName, "计算机2班");
    EXPECT_EQ(shownTable(), Rows({header({"语文"}), line("07003", "王五", {"75", "75", "75"})}));
}

// Each box picks what is shown: the class, the semester and the exam type together.
TEST_F(ScoreBrowser, EveryChoiceRefillsAndAChoiceWithoutScoresLeavesTheGridEmpty)
{
    addScores("07001", "期中考试", {{"语文", 40}});
    addScores("07001", "月考", {{"语文", 90}});
    addScores("08001", "期中考试", {{"会计学", 66}});
    openScoreBrowser();
    choose(Grade, "2007级");
    choose(ClassName, "计算机1班");
    // Column 5 is the score of 40 and column 7 its average; the total between them, also 40, is
    // not red.
    EXPECT_EQ(redCells(), textsOf({"1,5", "1,7"}));

    choose(Type, "月考");
    EXPECT_EQ(shownTable(), Rows({header({"语文"}), line("07001", "张三", {"90", "90", "90"}, "月考")}));
    EXPECT_TRUE(redCells().isEmpty());

    // No scores are stored for this semester. The table is then wholly empty, without even a
    // header, and the red marks of earlier fills are gone as well.
    choose(Semester, "2007---2008年级第一学期");
    EXPECT_TRUE(shownTable().isEmpty());
    EXPECT_TRUE(redCells().isEmpty());

    choose(Semester, term);
    choose(Type, "期中考试");
    // Choosing the grade alone is enough: its first class is selected with it, and the table is
    // filled for that class.
    choose(Grade, "2008级");
    EXPECT_EQ(scoreBrowser->Combo1[ClassName]->currentText(), QStringLiteral("会计1班"));
    EXPECT_EQ(shownTable(), Rows({header({"会计学"}), line("08001", "钱七", {"66", "66", "66"})}));
}

TEST_F(ScoreBrowser, ActivationReadsTheScoresAgain)
{
    addScores("07001", "期中考试", {{"语文", 80}});
    openScoreBrowser();
    choose(Grade, "2007级");
    choose(ClassName, "计算机1班");
    addScores("07002", "期中考试", {{"语文", 50}});
    // Another window has to become active first, or bringing the browser forward would not be a
    // new activation. The assertion makes sure that it did.
    main->choose(QStringLiteral("cjfind"));
    ASSERT_NE(activeScreen(), scoreBrowser);

    scoreBrowser->bringToFront();

    EXPECT_EQ(shownTable(), Rows({header({"语文"}), line("07001", "张三", {"80", "80", "80"}),
                                  line("07002", "李四", {"50", "50", "50"})}));
    // Reading again keeps the class that was chosen and does not fall back to the first one.
    EXPECT_EQ(scoreBrowser->Combo1[ClassName]->currentText(), QStringLiteral("计算机1班"));
}

// Each box chosen in turn would fill the grid anew: the opening reads the grades, the grade's classes
// and the exam types, and the scores once; a grade chosen then reads its classes and the scores once.
TEST_F(ScoreBrowser, OpeningAndAGradesChoiceReadTheScoresOnce)
{
    if (runsOnServer())
        GTEST_SKIP() << "the statements are counted on the file's connection";
    // Static, so that the observers below can write to it without capturing anything.
    static unsigned long long statements = 0;
    db::testhooks::setStatementObserver([](unsigned long long run) { statements = run; });
    ui::ScreenRegistry::open<Frmcj1>();
    EXPECT_EQ(statements, 4u);
    scoreBrowser = ui::ScreenRegistry::find<Frmcj1>();
    // The observer stores the running count it is given and does not add to it, so zeroing the
    // variable alone would not be enough. Setting the observer anew starts a count for the choice
    // alone.
    db::testhooks::setStatementObserver([](unsigned long long run) { statements = run; });
    statements = 0;
    // Index 0 is preselected, so index 1 is a real change. Choosing by index also leaves out the
    // opening of the list, which would read the grades again and add to the count.
    scoreBrowser->Combo1[Grade]->choose(1);
    // Removed before the check, so that no statement run after this test reaches its observer.
    db::testhooks::setStatementObserver(nullptr);
    EXPECT_EQ(statements, 2u);
}

TEST_F(ScoreBrowser, OpeningTheGradeListReadsTheGradesAgain)
{
    openScoreBrowser();
    // Stored while the browser is already open, so its list does not hold 2009级 yet. The choice
    // below can only succeed if the grades are read again when the list opens.
    insert(QStringLiteral("class"),
           {QStringLiteral("2009级"), QStringLiteral("数控1班"), QStringLiteral("101"), QStringLiteral("3年"),
            QStringLiteral("数控"), QStringLiteral("孙老师"), QStringLiteral("无")});
    addScores("07001", "期中考试", {{"语文", 80}});
    // The new class needs a student with a score, or the table would stay empty and the last check
    // would show nothing about the fill.
    moveStudent("07001", "数控1班");
    choose(Grade, "2009级");
    EXPECT_EQ(scoreBrowser->Combo1[ClassName]->currentText(), QStringLiteral("数控1班"));
    EXPECT_EQ(shownTable(), Rows({header({"语文"}), line("07001", "张三", {"80", "80", "80"})}));
}

TEST_F(ScoreBrowser, OpensFromItsMenuCommandOnce)
{
    ASSERT_NE(openScoreBrowser(), nullptr);
    EXPECT_EQ(activeScreen(), scoreBrowser);
    // A second command must find the open window: the same pointer in the registry shows that no
    // new browser took its place.
    main->choose(QStringLiteral("cjbrowse"));
    EXPECT_EQ(ui::ScreenRegistry::find<Frmcj1>(), scoreBrowser);
    EXPECT_EQ(activeScreen(), scoreBrowser);
}

} // namespace
