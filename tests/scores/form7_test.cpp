/*
 * Drives the score query window as an operator would and checks what a query opens, sets and
 * leaves alone. The fixture opens the window by its menu command; ask() fills the three boxes,
 * clicks the button and looks both browsers up again, so the tests read the outcome from those
 * pointers. A query that finds classes sets Module1::classquery and leaves the same statement in
 * the class browser and in Module1::cursql. A query without entries or without matches shows a
 * message and opens no browser. Closing the query window clears the flag.
 */
#include "classes/formclass2.h"
#include "classes/formclass3.h"
#include "core/module1.h"
#include "platform/ui/grid.h"
#include "scores/form7.h"
#include "scores/frmcj1.h"
#include "shell/mdiform1.h"
#include "tests/scores/scorescreens.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <array>

namespace {

const QString nothingFound = QStringLiteral("对不起，没有此学生的记录！");

class ScoreQuery : public ScoreScreens
{
protected:
    // The base set-up must run first, because the menu command goes through the main window. If
    // the window is not found, the fatal assertion keeps the test body from running, so the tests
    // can use query unchecked.
    void SetUp() override
    {
        ScoreScreens::SetUp();
        main->choose(QStringLiteral("cjfind"));
        query = ui::ScreenRegistry::find<Form7>();
        ASSERT_NE(query, nullptr);
    }
    // All three boxes are retyped each time, the empty entries too, so nothing of an earlier query
    // stays in the condition. The browsers are looked up after the click; either pointer is null
    // when its window is not open, so a test asserts it before use.
    void ask(const std::array<const char *, 3> &entries)
    {
        for (size_t i = 0; i < entries.size(); ++i)
            op::retype(query->Text1[i], QString::fromUtf8(entries[i]));
        op::click(query->Command1);
        classBrowser = ui::ScreenRegistry::find<Formclass2>();
        scoreBrowser = ui::ScreenRegistry::find<Frmcj1>();
    }
    void askAndFindNothing(const std::array<const char *, 3> &entries)
    {
        // The expected message has to be scripted before ask() clicks, since it is raised during
        // the click, and the script has to live until ask() returns.
        ScriptedMessages messages;
        messages.expect(nothingFound, msg::Icon::None, msg::Buttons::Ok, QStringLiteral("查询"));
        ask(entries);
    }
    // The class names the class browser lists, in its order.
    QStringList listedClasses()
    {
        QStringList names;
        const ui::Grid *grid = classBrowser->MSF1;
        // Row 0 is the header. The grid may have more rows than classes, so the first empty cell
        // in column 1 ends the list as well as the last row.
        for (int row = 1; row < grid->rows() && !grid->text(row, 1).isEmpty(); ++row)
            names << grid->text(row, Formclass2::classNameColumn);
        return names;
    }

    Form7 *query = nullptr;
    // Set by ask() and null before it. The score browser's counterpart is inherited from
    // ScoreScreens.
    Formclass2 *classBrowser = nullptr;
};

TEST_F(ScoreQuery, OpensInFrontUnderItsCaption)
{
    EXPECT_EQ(query->windowTitle(), QStringLiteral("成绩查询"));
    EXPECT_EQ(activeScreen(), query);
    EXPECT_EQ(query->Text1[0]->font().pointSizeF(), 10.5);
    EXPECT_EQ(query->Text1[2]->accessibleName(), QStringLiteral("专业："));
    // The flag is down before any query, so the tests that find it set know that the query did it.
    EXPECT_FALSE(Module1::classquery);
}

struct QueryCase
{
    const char *name;
    std::array<const char *, 3> entries;
    const char *where;
    std::vector<const char *> classes;

    friend void PrintTo(const QueryCase &c, std::ostream *os) { *os << c.name; }
};

class Conditions : public ScoreQuery, public testing::WithParamInterface<QueryCase>
{
};

// The classes found stand in the class browser under the query's caption, and the score browser
// comes in front of it, where the operator picks what to see.
TEST_P(Conditions, ListTheClassesAndPutTheScoreBrowserInFront)
{
    const QueryCase &c = GetParam();
    ask(c.entries);
    ASSERT_NE(classBrowser, nullptr);
    ASSERT_NE(scoreBrowser, nullptr);

    // The statement text carries a placeholder per filled box and not the entries themselves: a
    // grade alone gives "年级 = ?".
    EXPECT_EQ(classBrowser->printstr.text,
              QStringLiteral("select * from class where ") + QString::fromUtf8(c.where));
    // The whole query is compared here and not only its text.
    EXPECT_EQ(Module1::cursql, classBrowser->printstr);
    QStringList expected;
    for (const char *name : c.classes)
        expected << QString::fromUtf8(name);
    // Both lists are sorted, so a case fails on a missing or extra class but not on the order of
    // the rows.
    QStringList listed = listedClasses();
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(classBrowser->windowTitle(), QStringLiteral("成绩查询结果"));
    EXPECT_TRUE(classBrowser->subWindow()->isVisible());
    EXPECT_TRUE(Module1::classquery);
    EXPECT_EQ(activeScreen(), scoreBrowser);
    EXPECT_EQ(frontScreen(), scoreBrowser);
}

// The entries stand in the order of the boxes: grade, class, major. Conditions keep that order and
// skip the empty boxes, so grade_and_major yields grade, then major. Its entries " 2007级 " and
// "计算机 " still find both classes, so blanks around an entry do not count. The all_three case
// narrows the same two classes to one by the class name.
INSTANTIATE_TEST_SUITE_P(
    ScoreQuery, Conditions,
    testing::Values(QueryCase{"grade_alone", {"2007级", "", ""}, "年级 = ?", {"计算机1班", "计算机2班"}},
                    QueryCase{"grade_and_major",
                              {" 2007级 ", "", "计算机 "},
                              "年级 = ? and 专业 = ?",
                              {"计算机1班", "计算机2班"}},
                    QueryCase{"major_alone", {"", "", "会计"}, "专业 = ?", {"会计1班"}},
                    QueryCase{"all_three",
                              {"2007级", "计算机2班", "计算机"},
                              "年级 = ? and 班级 = ? and 专业 = ?",
                              {"计算机2班"}}),
    [](const testing::TestParamInfo<QueryCase> &param) { return std::string(param.param.name); });

TEST_F(ScoreQuery, WithoutAnyEntryAsksForACondition)
{
    {
        // The inner block ends the message script before the checks on focus and windows begin.
        ScriptedMessages messages;
        messages.expect(QStringLiteral("你至少要输入一个条件以上才能查询！"), msg::Icon::None,
                        msg::Buttons::Ok, QStringLiteral(" 警告"));
        ask({"", "", ""});
    }
    EXPECT_EQ(QApplication::focusWidget(), query->Text1[0]);
    // Null here means that the click opened neither browser, as ask() has just looked them up.
    EXPECT_EQ(classBrowser, nullptr);
    EXPECT_EQ(scoreBrowser, nullptr);
}

// A box of blanks is a condition on the empty text, which no class meets.
TEST_F(ScoreQuery, ABoxOfBlanksFindsNothingAndKeepsTheEntries)
{
    // The grade alone would find two classes, so it is the box of blanks that makes this query
    // come out empty. It is treated differently from an empty box, which adds no condition.
    askAndFindNothing({"2007级", "  ", ""});
    EXPECT_EQ(classBrowser, nullptr);
    EXPECT_EQ(scoreBrowser, nullptr);
    EXPECT_EQ(activeScreen(), query);
    EXPECT_EQ(QApplication::focusWidget(), query->Text1[0]);
    EXPECT_EQ(query->Text1[0]->text(), QStringLiteral("2007级"));
    // The blanks stay in the box as typed; reading the entry does not write a trimmed text back.
    EXPECT_EQ(query->Text1[1]->text(), QStringLiteral("  "));
    EXPECT_FALSE(Module1::classquery);
}

TEST_F(ScoreQuery, FindingNothingLeavesTheOpenBrowsersAsTheyWere)
{
    // The first query puts 会计1班 in the class browser, which gives the failed query below something
    // it could wrongly clear.
    ask({"2008级", "", ""});
    ASSERT_NE(classBrowser, nullptr);
    // The first query left the score browser in front. The query window is brought back so that
    // the last two checks can show that a failed query moves no browser forward.
    query->bringToFront();
    askAndFindNothing({"2009级", "", ""});
    EXPECT_EQ(listedClasses(), textsOf({"会计1班"}));
    EXPECT_EQ(activeScreen(), query);
    EXPECT_EQ(frontScreen(), query);
}

TEST_F(ScoreQuery, ClosingClearsTheQueryFlag)
{
    ask({"2007级", "", ""});
    ASSERT_TRUE(Module1::classquery);
    query->closeWindow();
    // Pending events are worked off before the checks, as the window is expected to be gone from
    // the registry by then. After this query is not used again; the window is looked up by type.
    op::settle();
    EXPECT_FALSE(Module1::classquery);
    EXPECT_EQ(ui::ScreenRegistry::find<Form7>(), nullptr);
}

// While the result stands, the class browser defers to the class query window, as it does for its
// own query.
TEST_F(ScoreQuery, WhileTheResultStandsActivatingTheClassBrowserBringsTheClassQueryForward)
{
    ask({"2007级", "", ""});
    ASSERT_NE(classBrowser, nullptr);
    // Activation is what triggers the hand-over: the class browser comes forward, and the class
    // query window ends up active and in front of it. The title checked last shows that the result
    // in the class browser keeps its caption through this.
    classBrowser->bringToFront();
    auto *classQuery = ui::ScreenRegistry::find<Formclass3>();
    ASSERT_NE(classQuery, nullptr);
    EXPECT_EQ(activeScreen(), classQuery);
    EXPECT_EQ(frontScreen(), classQuery);
    EXPECT_EQ(classBrowser->windowTitle(), QStringLiteral("成绩查询结果"));
}

} // namespace
