/*
 * Drives the window in which an operator plans the courses of a cohort for one semester. Four
 * combo boxes choose grade, major, length and semester; courses are ticked and moved between List1
 * (available) and List2 (chosen) with Command3 and Command4, and Command1 saves. The tests compare
 * the rows of classkecheng and cj before and after, because replacing a plan also deletes scores.
 * Messages are scripted in advance, and the clock and Module1::curuser are shared state set before
 * the window is used.
 */
#include "core/module1.h"
#include "courses/frmclasskecheng1.h"
#include "platform/clock.h"
#include "platform/ui/choice.h"
#include "tests/support/cohortschool.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QPushButton>

namespace {

// Used both as the text to choose in the window and as the value stored in classkecheng and cj, so
// the two must agree exactly.
const char *const first = "2007---2008年级第一学期";
const char *const second = "2007---2008年级第二学期";
const QString saved = QStringLiteral("课程设置成功！");
const QString replaceQuestion =
    QStringLiteral("已存在该班级本学期课程设置和成绩记录，\n\r继续会导致以上的成绩丢失,继续吗？！");

QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Only ticks; nothing moves until a button is clicked. Each name must be in the list exactly,
// blanks included, because first() needs a match.
void check(QListWidget *list, std::initializer_list<const char *> courses)
{
    for (const char *course : courses)
        list->findItems(QString::fromUtf8(course), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
}

// The plan window over the cohort school, on 15 March 2008, with a super user at the desk.
class PlanWindow : public CohortSchool
{
protected:
    void SetUp() override
    {
        CohortSchool::SetUp();
        // In March 2008 the second semester of 2007---2008 is preselected, so a test that wants
        // the first has to choose it.
        Clock::setFixed(QDateTime(QDate(2008, 3, 15), QTime(10, 0)));
        insert(QStringLiteral("use"),
               {QStringLiteral("Admin"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
        insert(QStringLiteral("use"),
               {QStringLiteral("只读员"), QStringLiteral("x"), {}, QStringLiteral("y"), {}, {}, {}, {}});
        Module1::curuser = QStringLiteral("Admin");
        // The last course has a blank on both sides, which the list shows as stored and saving
        // trims.
        for (const char *course : {"语文", "数学", "英语", " 计算机基础 "})
            insert(QStringLiteral("allkecheng"), {QString::fromUtf8(course), QStringLiteral("教材")});
    }
    void TearDown() override
    {
        Clock::reset();
        CohortSchool::TearDown();
    }

    // Called once the test's rows and day are in place, since the tests look at the lists and the
    // preselected semester as they stand on opening.
    void openWindow()
    {
        window = std::make_unique<Frmclasskecheng1>();
        op::showActive(window.get());
    }
    // The cohort's classes in that semester, chosen as the operator would.
    void chooseCohort(const char *semester)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, but the failure is
        // still recorded.
        ASSERT_TRUE(window->Combo1[0]->chooseText(QStringLiteral("2007")));
        ASSERT_TRUE(window->Combo1[1]->chooseText(QStringLiteral("计算机")));
        ASSERT_TRUE(window->Combo1[2]->chooseText(QStringLiteral("3年")));
        ASSERT_TRUE(window->Combo1[3]->chooseText(QString::fromUtf8(semester)));
    }
    void chooseCourses(std::initializer_list<const char *> courses)
    {
        check(window->List1, courses);
        op::click(window->Command3);
    }
    QStringList column(const db::Query &query)
    {
        QStringList texts;
        for (const QStringList &row : rows(query))
            texts << row.first();
        return texts;
    }
    Rows plans() { return rows(db::Query("select * from classkecheng order by rowid")); }
    // Leaves out exam type, course and mark, so two scores of one student in one semester look
    // alike here.
    Rows scores() { return rows(db::Query("select 学号, 学期 from cj order by rowid")); }
    void addScore(const char *student, const char *semester, const char *type = "期末考试")
    {
        insert(QStringLiteral("cj"), {QString::fromUtf8(student), QString::fromUtf8(semester),
                                      QString::fromUtf8(type), QStringLiteral("语文"), 80});
    }

    // Declared before the window and therefore destroyed after it, so it is still there while the
    // window goes. Blocks that expect a message put their own script in front of it.
    ScriptedMessages noOtherMessage;
    std::unique_ptr<Frmclasskecheng1> window;
};

TEST_F(PlanWindow, OpensOnTheFirstGradeItsMajorsAndLengthsTheSemesterInProgressAndTheCatalogue)
{
    openWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("班级课程设置"));
    EXPECT_EQ(op::entries(window->Combo1[0]), textsOf({"2007", "2008"}));
    EXPECT_EQ(window->Combo1[0]->currentText(), QStringLiteral("2007"));
    EXPECT_EQ(op::entries(window->Combo1[1]), textsOf({"会计", "计算机"}));
    EXPECT_EQ(op::entries(window->Combo1[2]), textsOf({"3年"}));
    EXPECT_EQ(op::entries(window->Combo1[3]),
              textsOf({"2007---2008年级第一学期", "2007---2008年级第二学期", "2008---2009年级第一学期",
                       "2008---2009年级第二学期", "2009---2010年级第一学期", "2009---2010年级第二学期"}));
    EXPECT_EQ(window->Combo1[3]->currentText(), QString::fromUtf8(second));
    // In pinyin order, as every list of names; the blank in front sorts before any letter.
    EXPECT_EQ(entries(window->List1), textsOf({" 计算机基础 ", "数学", "英语", "语文"}));
    EXPECT_EQ(window->List2->count(), 0);
    EXPECT_TRUE(window->Command3->isEnabled());
    // Nothing has been chosen yet, so there is nothing to move back.
    EXPECT_FALSE(window->Command4->isEnabled());
    // The two buttons show an icon in place of a text.
    EXPECT_TRUE(window->Command3->text().isEmpty());
    EXPECT_FALSE(window->Command3->icon().isNull());
    EXPECT_FALSE(window->Command4->icon().isNull());
}

struct MonthCase
{
    const char *name;
    QDate today;
    const char *preselected;
    friend void PrintTo(const MonthCase &c, std::ostream *os) { *os << c.name; }
};

class SemesterPreselection : public PlanWindow, public testing::WithParamInterface<MonthCase>
{
};

TEST_P(SemesterPreselection, FollowsTheMonthRule)
{
    // Replaces the day set in SetUp. At 23:59 on 31 August the second semester still applies; the
    // date decides, not the hour.
    Clock::setFixed(QDateTime(GetParam().today, QTime(23, 59)));
    openWindow();
    EXPECT_EQ(window->Combo1[3]->currentText(), QString::fromUtf8(GetParam().preselected));
}

INSTANTIATE_TEST_SUITE_P(
    PlanWindow, SemesterPreselection,
    testing::Values(MonthCase{"August31", QDate(2008, 8, 31), "2007---2008年级第二学期"},
                    MonthCase{"September1", QDate(2008, 9, 1), "2008---2009年级第一学期"}),
    [](const testing::TestParamInfo<MonthCase> &p) { return std::string(p.param.name); });

// Moved courses go to the end of the other list in the order they stood in; the rest keep theirs.
TEST_F(PlanWindow, MovingCoursesBackAndForthKeepsEachInOneListAndTheButtonsRight)
{
    openWindow();
    const QStringList catalogue = entries(window->List1);
    ASSERT_EQ(catalogue.size(), 4);
    // Split in catalogue order: 英语 and 语文 go to moved, while " 计算机基础 " and 数学 go to kept.
    QStringList moved;
    QStringList kept;
    for (const QString &course : catalogue)
        (course == QStringLiteral("语文") || course == QStringLiteral("英语") ? moved : kept) << course;
    // Named in the opposite order to the list on purpose: the courses must arrive as they stood in
    // the list, 英语 before 语文.
    chooseCourses({"语文", "英语"});
    EXPECT_EQ(entries(window->List2), moved);
    EXPECT_EQ(entries(window->List1), kept);
    // The tick must not travel with a course, or the next click on Command4 would send it straight
    // back.
    for (int row = 0; row < window->List2->count(); ++row)
        EXPECT_EQ(window->List2->item(row)->checkState(), Qt::Unchecked) << row;
    EXPECT_TRUE(window->Command3->isEnabled());
    EXPECT_TRUE(window->Command4->isEnabled());

    check(window->List2, {"语文"});
    op::click(window->Command4);
    EXPECT_EQ(entries(window->List2), textsOf({"英语"}));
    // The << also extends kept itself. 语文 returns to the end and not to its old place, so the
    // order is now " 计算机基础 ", 数学, 语文.
    EXPECT_EQ(entries(window->List1), kept << QStringLiteral("语文"));

    // Read before the move, because List1 is empty afterwards and the expected order would be
    // lost.
    const QStringList left = entries(window->List1);
    check(window->List1, {"数学", " 计算机基础 ", "语文"});
    op::click(window->Command3);
    EXPECT_EQ(window->List1->count(), 0);
    // An emptied list disables the button that takes from it; the other button has courses to move
    // and stays enabled.
    EXPECT_FALSE(window->Command3->isEnabled());
    EXPECT_EQ(entries(window->List2), textsOf({"英语"}) + left);

    const QStringList all = entries(window->List2);
    check(window->List2, {"英语", "数学", " 计算机基础 ", "语文"});
    op::click(window->Command4);
    EXPECT_EQ(window->List2->count(), 0);
    EXPECT_FALSE(window->Command4->isEnabled());
    EXPECT_TRUE(window->Command3->isEnabled());
    EXPECT_EQ(entries(window->List1), all);
}

TEST_F(PlanWindow, AReadOnlyOperatorAndAnEmptyChoiceAreRefusedAndNothingChanges)
{
    openWindow();
    chooseCohort(first);
    // Changed while the window is open, so the right has to be looked up at the click and not at
    // opening.
    Module1::curuser = QStringLiteral("只读员");
    {
        ScriptedMessages messages;
        // No course is chosen here either, yet the refusal is about the right, so that is checked
        // before the empty choice.
        messages.expect(QStringLiteral("对不起，你是只读用户不能添加记录，请与管理员联系！"),
                        msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
        op::click(window->Command1);
    }
    Module1::curuser = QStringLiteral("Admin");
    {
        ScriptedMessages messages;
        messages.expect(QStringLiteral("你还没有选择课程！"), msg::Icon::Information, msg::Buttons::Ok,
                        QStringLiteral("警告"));
        op::click(window->Command1);
    }
    // Neither refused click may leave a plan row behind.
    EXPECT_EQ(count(QStringLiteral("classkecheng")), 0);
}

TEST_F(PlanWindow, ANewPlanIsStoredWithoutAQuestionAndTheScoresStay)
{
    // A score in the same semester but no plan: the question depends on an existing plan, so none
    // is scripted below.
    addScore("07001", first);
    openWindow();
    chooseCohort(first);
    check(window->List1, {"数学", " 计算机基础 "});
    op::click(window->Command3);
    // Read before saving, to compare the stored rows with and to show afterwards that the window
    // kept its choice.
    const QStringList chosen = entries(window->List2);
    {
        ScriptedMessages messages;
        messages.expect(saved, msg::Icon::Information, msg::Buttons::Ok, QStringLiteral("提示"));
        op::click(window->Command1);
    }
    // From the top of the chosen list, without the blanks around a name.
    Rows planned;
    // One row for each course with grade, major, length and semester in front; " 计算机基础 " is stored
    // as 计算机基础.
    for (const QString &course : chosen)
        planned << (textsOf({"2007", "计算机", "3年", first}) << course.trimmed());
    EXPECT_EQ(plans(), planned);
    EXPECT_EQ(planned.size(), 2);
    EXPECT_EQ(scores(), rowsOf({{"07001", first}}));
    // Everything stays for the next semester's plan.
    EXPECT_EQ(entries(window->List2), chosen);
    EXPECT_EQ(window->Combo1[3]->currentText(), QString::fromUtf8(first));
}

// Starts with a plan already stored for the chosen cohort and semester, next to rows that differ
// from it in one respect each and must survive.
class ReplacingAPlan : public PlanWindow
{
protected:
    void SetUp() override
    {
        PlanWindow::SetUp();
        // The next row differs only in the length, 2年 for 3年, and shows that the length is part of
        // what identifies a plan.
        insert(QStringLiteral("classkecheng"), valuesOf(textsOf({"2007", "计算机", "3年", first, "语文"})));
        insert(QStringLiteral("classkecheng"), valuesOf(textsOf({"2007", "计算机", "2年", first, "语文"})));
        // 07001 and 07002 belong to the chosen cohort; the other three have scores in the same
        // semester but lie outside it.
        for (const char *student : {"07001", "07002", "07003", "08001", "07004"})
            addScore(student, first);
        // A second exam type in the same semester, which goes too, and below it a score in the
        // other semester, which stays.
        addScore("07001", first, "期中考试");
        addScore("07001", second);
        openWindow();
        chooseCohort(first);
        chooseCourses({"英语"});
    }
};

TEST_F(ReplacingAPlan, CancelLeavesPlanAndScores)
{
    // Taken just before the click, so the comparison covers every row and not just a count.
    const Rows plansBefore = plans();
    const Rows scoresBefore = scores();
    {
        ScriptedMessages messages;
        messages.expect(replaceQuestion, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"),
                        msg::Answer::Cancel);
        op::click(window->Command1);
    }
    EXPECT_EQ(plans(), plansBefore);
    EXPECT_EQ(scores(), scoresBefore);
}

// The semester's scores of every student of the cohort's classes go, of every exam type; other
// lengths, grades, majors and semesters keep theirs.
TEST_F(ReplacingAPlan, OkReplacesThePlanAndTakesTheSemestersScoresOfTheCohort)
{
    {
        ScriptedMessages messages;
        // The question comes first and the success message only after it, so the script has to
        // hold them in this order.
        messages.expect(replaceQuestion, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"));
        messages.expect(saved, msg::Icon::Information, msg::Buttons::Ok, QStringLiteral("提示"));
        op::click(window->Command1);
    }
    // The plan is replaced, not extended: 语文 of the 3年 row is gone and 英语 has taken its place
    // behind the untouched 2年 row.
    EXPECT_EQ(plans(),
              rowsOf({{"2007", "计算机", "2年", first, "语文"}, {"2007", "计算机", "3年", first, "英语"}}));
    // Of seven scores three go, two of 07001 and one of 07002, all in the first semester.
    EXPECT_EQ(scores(), rowsOf({{"07003", first}, {"08001", first}, {"07004", first}, {"07001", second}}));
}

TEST_F(ReplacingAPlan, IsAskedAboutEvenWhenNoScoresExist)
{
    // With cj emptied only the plan row is left to cause the question, although its text speaks of
    // scores.
    execute(db::Query("delete from cj"));
    ScriptedMessages messages;
    messages.expect(replaceQuestion, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"),
                    msg::Answer::Cancel);
    op::click(window->Command1);
}

class EmptySchool : public TestDatabase
{
protected:
    ScriptedMessages noOtherMessage;
};

TEST_F(EmptySchool, WithNoClassesAndNoCoursesTheListsStayEmptyAndBothButtonsEnabled)
{
    Frmclasskecheng1 window;
    op::showActive(&window);
    // Grade, major and length are empty without classes; the fourth box holds semesters, which
    // come from the day and not from a table.
    for (size_t box = 0; box < 3; ++box) {
        EXPECT_EQ(window.Combo1[box]->count(), 0) << box;
        EXPECT_EQ(window.Combo1[box]->currentText(), QString()) << box;
    }
    // Only the number is checked, because the clock is not set here and the labels depend on
    // today.
    EXPECT_EQ(window.Combo1[3]->count(), 6);
    EXPECT_EQ(window.List1->count(), 0);
    EXPECT_EQ(window.List2->count(), 0);
    // Command4 is enabled here although List2 is empty, unlike in the cohort school, where it
    // starts disabled.
    EXPECT_TRUE(window.Command3->isEnabled());
    EXPECT_TRUE(window.Command4->isEnabled());
}

} // namespace
