/*
 * Drives the tuition query window as an operator would and checks the statement it builds, the
 * rows the browser then shows and which of the two windows remains. The fixture stores five
 * settings and opens the window; ask() fills the four boxes, clicks Command1 and looks up the
 * browser that may have opened. The tests then read the browser's grid, Module1::cursql and the
 * flag Module1::xuefeiquery. Windows close with a delay, so op::settle() has to run before a test
 * asks which windows are left.
 */
#include "core/module1.h"
#include "platform/report/document.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "reports/printing.h"
#include "tests/support/operator.h"
#include "tests/tuition/tuitionscreens.h"
#include "tuition/frmxuefei1.h"
#include "tuition/frmxuefei2.h"
#include "tuition/frmxuefei3.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

const QString nothingFound = QStringLiteral("对不起，没有此班级的学费设置档案记录！");

class TuitionQuery : public TuitionScreens
{
protected:
    void SetUp() override
    {
        // The base class logs the operator in and opens the main window, which insert and
        // openQuery() below depend on.
        TuitionScreens::SetUp();
        // The four settings after the first each differ from it in exactly one part: semester,
        // length, grade, major. A condition that gets lost therefore lets a further row in, and
        // the distinct fees tell which one.
        addSetting("2007", "计算机", "3年", first2007, 2500);
        addSetting("2007", "计算机", "3年", second2007, 2600);
        addSetting("2007", "计算机", "2年", first2007, 2000);
        addSetting("2008", "计算机", "3年", first2007, 2400);
        addSetting("2007", "会计", "3年", first2007, 2200);
        query = openQuery();
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null query.
        ASSERT_NE(query, nullptr);
    }

    // Grade, major, length, semester as the operator leaves them in the boxes.
    void ask(const std::array<const char *, 4> &entries)
    {
        // The text is set as typed and not picked from the list, so entries with outer blanks such
        // as " 2007" can be asked as well.
        for (size_t i = 0; i < entries.size(); ++i)
            query->Combo1[i]->setEditText(QString::fromUtf8(entries[i]));
        op::click(query->Command1);
        // Stays null when the click opened no browser, which the refusal test relies on.
        browser = ui::ScreenRegistry::find<Frmxuefei2>();
    }

    // Dangles once another window has become active and the close has been settled; after that,
    // look the window up in the registry instead.
    Frmxuefei3 *query = nullptr;
};

TEST_F(TuitionQuery, OpensTopMostWithEveryEntryEmptyOverTheClassesListsAndFeeSemesters)
{
    EXPECT_EQ(query->windowTitle(), QStringLiteral("学费查询"));
    EXPECT_EQ(activeScreen(), query);
    EXPECT_TRUE(query->subWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
    for (const ui::ChoiceBox *box : query->Combo1) {
        EXPECT_EQ(box->currentText(), QString());
        // Index 0 is the empty entry that heads each list, so an untouched box sets no condition.
        EXPECT_EQ(box->currentIndex(), 0);
    }
    // Several classes share a grade, major or length, yet each value is offered once.
    EXPECT_EQ(op::entries(query->Combo1[0]), textsOf({"", "2007", "2008"}));
    EXPECT_EQ(op::entries(query->Combo1[1]), textsOf({"", "会计", "计算机"}));
    EXPECT_EQ(op::entries(query->Combo1[2]), textsOf({"", "2年", "3年"}));
    // Three school years of two semesters are offered, although the stored settings use only the
    // first two semesters.
    EXPECT_EQ(op::entries(query->Combo1[3]),
              textsOf({"", "2007---2008年度第一学期", "2007---2008年度第二学期", "2008---2009年度第一学期",
                       "2008---2009年度第二学期", "2009---2010年度第一学期", "2009---2010年度第二学期"}));
}

TEST_F(TuitionQuery, WithoutAConditionRefusesAndOpensNothing)
{
    ScriptedMessages messages;
    messages.expect(QStringLiteral("你至少要输入一个条件以上才能查询！"), msg::Icon::None, msg::Buttons::Ok,
                    QStringLiteral(" 警告"));
    ask({"", "", "", ""});
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(browser, nullptr);
    // A refused query must not set the flag, unlike one that reaches the browser.
    EXPECT_FALSE(Module1::xuefeiquery);
}

struct ConditionCase
{
    const char *name;
    std::array<const char *, 4> entries;
    // The grid's rows as text, fee included, in the browser's column order.
    Rows found;
    // Lets a failing case be reported by its name instead of a dump of the struct's bytes.
    friend void PrintTo(const ConditionCase &c, std::ostream *os) { *os << c.name; }
};

class Conditions : public TuitionQuery, public testing::WithParamInterface<ConditionCase>
{
};

TEST_P(Conditions, HandTheirSettingsToTheBrowser)
{
    ask(GetParam().entries);
    // Two rounds are needed: the query window closes in one and is deleted in the next.
    op::settle();
    op::settle();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("班级学费设置查询结果"));
    EXPECT_EQ(shownRows(), GetParam().found);
    // The browser keeps the text of the statement it ran, from which it prints later.
    EXPECT_EQ(browser->printstr.text, Module1::cursql.text);
    EXPECT_TRUE(Module1::xuefeiquery);
    // The browser became active: the query window is gone, the flag stays.
    EXPECT_EQ(ui::ScreenRegistry::find<Frmxuefei3>(), nullptr);
    EXPECT_EQ(activeScreen(), browser);
}

// Each case matches exactly one of the five settings. " 2007" with "2年 " finds the fee 2000 only
// if both entries are trimmed before they are compared. The case names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    TuitionQuery, Conditions,
    testing::Values(ConditionCase{"GradeAlone",
                                  {"2008", "", "", ""},
                                  rowsOf({{"2008", "计算机", "3年", first2007, "2400"}})},
                    ConditionCase{"GradeAndLengthTrimmed",
                                  {" 2007", "", "2年 ", ""},
                                  rowsOf({{"2007", "计算机", "2年", first2007, "2000"}})},
                    ConditionCase{"MajorAndFeeSemester",
                                  {"", "计算机", "", second2007},
                                  rowsOf({{"2007", "计算机", "3年", second2007, "2600"}})},
                    ConditionCase{"AllFour",
                                  {"2007", "会计", "3年", first2007},
                                  rowsOf({{"2007", "会计", "3年", first2007, "2200"}})}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST_F(TuitionQuery, ConditionsJoinInTheOrderGradeLengthMajorSemester)
{
    ask({"2007", "会计", "3年", first2007});
    EXPECT_EQ(Module1::cursql.text,
              QStringLiteral("select * from xuefei where 年级 = ? and 年制 = ? and 专业 = ? and 学期 = ?"));
    // Values bind by position, so 3年 has to come second and 会计 third, although the boxes hold them
    // the other way round.
    EXPECT_EQ(Module1::cursql.values, QVariantList({QStringLiteral("2007"), QStringLiteral("3年"),
                                                    QStringLiteral("会计"), QString::fromUtf8(first2007)}));
}

TEST_F(TuitionQuery, FindingNothingHidesTheBrowserAndBringsThisWindowBack)
{
    ScriptedMessages messages;
    messages.expect(nothingFound, msg::Icon::None, msg::Buttons::Ok, QStringLiteral("查询"));
    // Both values occur among the settings, but no setting has them together, so the conditions
    // must be joined by "and" to find nothing.
    ask({"2008", "会计", "", ""});
    EXPECT_TRUE(messages.allShown());
    op::settle();
    // The browser still exists and is only hidden; the query window must be the same object as
    // before, not a new one.
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->subWindow()->isVisible());
    EXPECT_EQ(ui::ScreenRegistry::find<Frmxuefei3>(), query);
    EXPECT_EQ(activeScreen(), query);
}

TEST_F(TuitionQuery, AnotherWindowBecomingActiveClosesItWithoutRunningAnything)
{
    // The setup window stands for any other window that takes the activation from the query.
    openSetupForAdding();
    // The close comes once the activation is over, the deletion after it.
    op::settle();
    op::settle();
    EXPECT_EQ(ui::ScreenRegistry::find<Frmxuefei3>(), nullptr);
    EXPECT_EQ(ui::ScreenRegistry::find<Frmxuefei2>(), nullptr);
    EXPECT_FALSE(Module1::xuefeiquery);
}

TEST_F(TuitionQuery, TheBrowserClosedBeforeShowsTheRowsFoundAndPrintsThem)
{
    QList<report::Document> previews;
    reports::PreviewScope scope{[&](const report::Document &document) { previews << document; }};
    ask({"2007", "计算机", "3年", ""});
    op::settle();
    EXPECT_EQ(shownRows(), rowsOf({{"2007", "计算机", "3年", first2007, "2500"},
                                   {"2007", "计算机", "3年", second2007, "2600"}}));
    chooseMenuEntry("dang");
    ASSERT_EQ(previews.size(), 1);
    const QString printed = previews[0].plainText();
    // 2600 belongs to the second row found, while 2200 and 2000 are fees of settings outside the
    // query, so the print must be limited to the rows shown.
    EXPECT_TRUE(printed.contains(QStringLiteral("2600")));
    EXPECT_FALSE(printed.contains(QStringLiteral("2200")));
    EXPECT_FALSE(printed.contains(QStringLiteral("2000")));
}

TEST_F(TuitionQuery, ChoosingALengthChangesNoOtherEntry)
{
    // The length is picked last, so that anything it did to the grade or major would show in the
    // checks.
    pick(query->Combo1[0], "2007");
    pick(query->Combo1[1], "会计");
    pick(query->Combo1[2], "3年");
    EXPECT_EQ(query->Combo1[0]->currentText(), QStringLiteral("2007"));
    EXPECT_EQ(query->Combo1[1]->currentText(), QStringLiteral("会计"));
}

// From the first query on, every empty result of the browser brings the query window back.
TEST_F(TuitionQuery, TheFlagOutlivesTheWindow)
{
    ask({"2007", "", "", ""});
    op::settle();
    op::settle();
    ASSERT_EQ(ui::ScreenRegistry::find<Frmxuefei3>(), nullptr);
    EXPECT_TRUE(Module1::xuefeiquery);
    // With the table empty, the browser's next statement finds nothing, whatever it asks for.
    execute(db::Query("delete from xuefei"));
    ScriptedMessages messages;
    messages.expect(nothingFound, msg::Icon::None, msg::Buttons::Ok, QStringLiteral("查询"));
    // This click comes from the browser alone; only the flag left by the earlier query makes it
    // reopen the query window.
    op::click(browser->Option1);
    EXPECT_TRUE(messages.allShown());
    op::settle();
    EXPECT_NE(ui::ScreenRegistry::find<Frmxuefei3>(), nullptr);
}

} // namespace
