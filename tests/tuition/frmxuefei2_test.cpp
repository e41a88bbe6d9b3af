/*
 * Drives the browser of stored tuition settings the way an operator does and compares grid,
 * database and print previews with what is expected. A test first writes its settings, then opens
 * the browser, then clicks rows, buttons, filter boxes or menu entries; message boxes have to be
 * scripted before the click that raises them. Printed documents are caught in a list by a scope
 * the fixture holds. Module1 carries state shared with the windows: the current operator, the
 * modify flag, and the flag that a query was made, which decides what an empty filter result does.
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
#include <QRadioButton>

namespace {

const QString nothingFound = QStringLiteral("对不起，没有此班级的学费设置档案记录！");

class TuitionBrowser : public TuitionScreens
{
protected:
    // Inserted out of display order, the second semester first, so a grid that merely kept
    // insertion order would fail against allSorted. The fee 2400.5 covers an amount with a
    // fraction, and the two payments are there to show that deleting a setting leaves them.
    void addSettings()
    {
        addSetting("2007", "计算机", "3年", second2007, 2600);
        addSetting("2007", "计算机", "3年", first2007, 2500);
        addSetting("2008", "计算机", "3年", first2007, 2400.5);
        addSetting("2007", "会计", "3年", first2007, 2200);
        addPayment("07001", first2007);
        addPayment("07004", first2007);
    }

    // The row counts as in the grid: 0 is the header, 1 the first setting. The question is
    // scripted before "del" is clicked because it is answered while the click is being handled.
    void deleteRow(int row, msg::Answer answer = msg::Answer::Ok)
    {
        clickRow(row);
        ScriptedMessages messages;
        messages.expect(QStringLiteral("确定要删除此记录吗？"), msg::Icon::Warning, msg::Buttons::OkCancel,
                        QStringLiteral("警告"), answer);
        clickButton("del");
        EXPECT_TRUE(messages.allShown());
    }

    QList<report::Document> previews;
    // Declared after previews on purpose: members are destroyed in reverse order, so the scope
    // whose callback appends to the list goes before the list itself.
    reports::PreviewScope previewScope{[this](const report::Document &document) { previews << document; }};
};

// Sorted by term, then major, then length. 会计 stands before 计算机, so 会 is placed as hui; read as
// kuai it would come after ji. The 2007 and 2008 rows of 计算机 tie on all three keys and are
// expected in the order they were inserted.
const Rows allSorted = rowsOf({{"2007", "会计", "3年", first2007, "2200"},
                               {"2007", "计算机", "3年", first2007, "2500"},
                               {"2008", "计算机", "3年", first2007, "2400.5"},
                               {"2007", "计算机", "3年", second2007, "2600"}});

TEST_F(TuitionBrowser, ShowsEverySettingByTermMajorAndLengthAboveThreeEmptyRows)
{
    addSettings();
    openBrowser();
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("学费浏览"));
    EXPECT_TRUE(browser->Option1->isChecked());
    for (const ui::ChoiceBox *box : browser->Combo1)
        EXPECT_FALSE(box->isEnabled());
    const ui::Grid *grid = browser->MSF1;
    EXPECT_EQ(grid->cols(), 6);
    EXPECT_EQ(grid->fixedRows(), 1);
    const QStringList header{grid->text(0, 1), grid->text(0, 2), grid->text(0, 3), grid->text(0, 4),
                             grid->text(0, 5)};
    EXPECT_EQ(header, textsOf({"年级", "专业", "年制", "学期", "学费(元)"}));
    // One header row, four settings and three empty rows make 8, so rows 5 to 7 are the empty
    // ones; shownRows() below yields just the four filled ones.
    EXPECT_EQ(grid->rows(), 1 + 4 + 3);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(shownRows(), allSorted);
    // The comparison is exact, including the two blanks before "order by".
    EXPECT_EQ(browser->printstr.text,
              QStringLiteral("select * from xuefei  order by 学期,专业 collate pinyin,年制"));
}

TEST_F(TuitionBrowser, WithoutSettingsShowsTheHeaderAndOneEmptyRow)
{
    openBrowser();
    EXPECT_EQ(browser->MSF1->rows(), 2);
    EXPECT_TRUE(shownRows().isEmpty());
}

class EmptyRow : public TuitionBrowser, public testing::WithParamInterface<const char *>
{
};

TEST_P(EmptyRow, IsNoRecord)
{
    addSettings();
    openBrowser();
    // With four settings in rows 1 to 4, row 6 is the middle one of the empty rows 5 to 7.
    clickRow(6);
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral("已无记录!"));
    clickButton(GetParam());
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(ui::ScreenRegistry::find<frmxuefei1>(), nullptr);
    EXPECT_EQ(settings().size(), 4);
}

INSTANTIATE_TEST_SUITE_P(TuitionBrowser, EmptyRow, testing::Values("modi", "del"),
                         [](const auto &testCase) { return std::string(testCase.param); });

struct RightsCase
{
    const char *name;
    bool readonly;
    bool right3;
    const char *key;
    const char *message;
    // Lets a failing case be reported by its name instead of as the raw bytes of the struct.
    friend void PrintTo(const RightsCase &c, std::ostream *os) { *os << c.name; }
};

class Rights : public TuitionBrowser, public testing::WithParamInterface<RightsCase>
{
};

// The rights come first: on an empty row the operator hears of them, not of the row.
TEST_P(Rights, AreCheckedBeforeTheRow)
{
    const RightsCase &c = GetParam();
    addSettings();
    addOperator(QStringLiteral("clerk"), c.readonly, c.right3);
    openBrowser();
    // Another operator at the desk since the browser was opened: the rights are asked again.
    Module1::curuser = QStringLiteral("clerk");
    clickRow(6);
    ScriptedMessages messages;
    messages.expect(QString::fromUtf8(c.message), msg::Icon::Information, msg::Buttons::Ok,
                    QStringLiteral(" 警告"));
    clickButton(c.key);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(settings().size(), 4);
    EXPECT_FALSE(Module1::xuefeimodify);
}

// The read-only cases do hold right3, so their refusal can come from the read-only mark alone; the
// other two are not read-only and lack just the right.
INSTANTIATE_TEST_SUITE_P(TuitionBrowser, Rights,
                         testing::Values(RightsCase{"ReadonlyModify", true, true, "modi",
                                                    "对不起，你是只读用户不能修改记录，请与管理员联系！"},
                                         RightsCase{"ReadonlyDelete", true, true, "del",
                                                    "对不起，你是只读用户不能删除记录，请与管理员联系！"},
                                         RightsCase{"NoRightModify", false, false, "modi",
                                                    "对不起，你没有管理本功能的权限，请与管理员联系！"},
                                         RightsCase{"NoRightDelete", false, false, "del",
                                                    "对不起，你没有管理本功能的权限，请与管理员联系！"}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

TEST_F(TuitionBrowser, DeleteTakesExactlyTheRowAndLeavesThePayments)
{
    addSettings();
    openBrowser();
    // Row 2 differs from row 1 in the major, from row 3 in the grade and from row 4 in the term,
    // fees aside. A delete that left one of these out of its condition would take a neighbour too.
    deleteRow(2);
    EXPECT_EQ(shownRows(), without(allSorted, rowsOf({{"2007", "计算机", "3年", first2007, "2500"}})));
    EXPECT_EQ(settings(), rowsOf({{"2007", "计算机", "3年", second2007, "2600"},
                                  {"2008", "计算机", "3年", first2007, "2400.5"},
                                  {"2007", "会计", "3年", first2007, "2200"}}));
    // 07001 paid for the very setting deleted, and that payment stays, unlike in the setup window,
    // where replacing a setting takes the payments of its cohort for that semester.
    EXPECT_EQ(payments().size(), 2);
}

TEST_F(TuitionBrowser, DeleteCancelledKeepsTheRow)
{
    addSettings();
    openBrowser();
    deleteRow(2, msg::Answer::Cancel);
    EXPECT_EQ(shownRows(), allSorted);
    EXPECT_EQ(settings().size(), 4);
}

// Within a term the majors come by pinyin (dian, qi, shu), in the grid and in Option2's list; by
// character code 数控 would come first.
TEST_F(TuitionBrowser, MajorsAreInPinyinOrder)
{
    // Inserted in the reverse of the expected order, so insertion order cannot pass for pinyin
    // order either.
    addSetting("2009", "数控", "3年", first2007, 2000);
    addSetting("2009", "汽修", "3年", first2007, 2100);
    addSetting("2009", "电子商务", "3年", first2007, 2200);
    openBrowser();
    EXPECT_EQ(shownRows(), rowsOf({{"2009", "电子商务", "3年", first2007, "2200"},
                                   {"2009", "汽修", "3年", first2007, "2100"},
                                   {"2009", "数控", "3年", first2007, "2000"}}));
    op::click(browser->Option2);
    EXPECT_EQ(op::entries(browser->Combo1[1]), textsOf({"电子商务", "汽修", "数控"}));
}

TEST_F(TuitionBrowser, Option2OffersTheStoredValuesAndShowsTheMatchesOfTheFirstOfEach)
{
    addSettings();
    openBrowser();
    op::click(browser->Option2);
    for (const ui::ChoiceBox *box : browser->Combo1)
        EXPECT_TRUE(box->isEnabled());
    QStringList grades = op::entries(browser->Combo1[0]);
    // Sorted here so that the test does not depend on the order in which the box offers the
    // grades.
    grades.sort();
    EXPECT_EQ(grades, textsOf({"2007", "2008"}));
    EXPECT_EQ(op::entries(browser->Combo1[2]), textsOf({"3年"}));
    EXPECT_EQ(browser->Combo1[3]->count(), 2);
    // Computed from the entries the boxes came up with, since the test leaves open which grade is
    // first. A combination that no setting has, such as 2008 with 会计, gives an empty list, and the
    // grid must then be empty as well.
    Rows expected;
    for (const QStringList &row : allSorted)
        if (row.mid(0, 4) == QStringList{browser->Combo1[0]->currentText(), browser->Combo1[1]->currentText(),
                                         browser->Combo1[2]->currentText(),
                                         browser->Combo1[3]->currentText()})
            expected << row;
    EXPECT_EQ(shownRows(), expected);
    EXPECT_TRUE(browser->printstr.text.contains(QStringLiteral("order by")));

    op::click(browser->Option1);
    for (const ui::ChoiceBox *box : browser->Combo1)
        EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(shownRows(), allSorted);
}

TEST_F(TuitionBrowser, EveryFilterChoiceReloadsTheGridAndWhatItPrints)
{
    addSettings();
    openBrowser();
    op::click(browser->Option2);
    // All four boxes are set, so the result does not hang on the entries they started with.
    pick(browser->Combo1[0], "2007");
    pick(browser->Combo1[1], "计算机");
    pick(browser->Combo1[2], "3年");
    pick(browser->Combo1[3], second2007);
    EXPECT_EQ(shownRows(), rowsOf({{"2007", "计算机", "3年", second2007, "2600"}}));
    chooseMenuEntry("dang");
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].plainText().contains(QStringLiteral("2600")));
    // 2500 belongs to the setting that differs from the chosen one only in its term, so its
    // absence shows that the print follows the last box as well.
    EXPECT_FALSE(previews[0].plainText().contains(QStringLiteral("2500")));

    // Deleted in filter mode: the same filter again, now without rows; what prints stays.
    deleteRow(1);
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_EQ(browser->MSF1->rows(), 2);
    // The test does not set Module1::xuefeiquery, and the browser stays in view with an empty
    // result; the tests that set the flag cover the other outcome.
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->printstr.text.contains(QStringLiteral("where")));
}

TEST_F(TuitionBrowser, PrintAllPrintsEverySetting)
{
    addSettings();
    openBrowser();
    // Filter mode is switched on first to show that "all" prints regardless of the filter.
    op::click(browser->Option2);
    chooseMenuEntry("all");
    ASSERT_EQ(previews.size(), 1);
    // Each fee occurs in one setting only, so finding all four proves that all four rows were
    // printed.
    for (const char *fee : {"2200", "2500", "2400.5", "2600"})
        EXPECT_TRUE(previews[0].plainText().contains(QString::fromUtf8(fee))) << fee;
}

TEST_F(TuitionBrowser, PrintAllOfNoSettingsIsNothingToPrint)
{
    openBrowser();
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral("没有当前记录！"));
    chooseMenuEntry("all");
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(previews.isEmpty());
}

// Once a tuition query was made, a filter that matches nothing sends the operator to the query
// window; the browser comes back from the menu.
TEST_F(TuitionBrowser, AfterAQueryAFilterWithoutMatchesMakesWayForTheQueryWindow)
{
    // 2008 has a setting for the first semester only, which makes 2008 with the second semester
    // the one combination without a match.
    addSetting("2007", "计算机", "3年", first2007, 2500);
    addSetting("2007", "计算机", "3年", second2007, 2600);
    addSetting("2008", "计算机", "3年", first2007, 2400);
    Module1::xuefeiquery = true;
    openBrowser();
    op::click(browser->Option2);
    EXPECT_TRUE(browser->isVisible());
    // The term is picked before the grade: with the second semester still in its box, picking 2008
    // would match nothing and bring the message too early.
    pick(browser->Combo1[3], first2007);
    pick(browser->Combo1[0], "2008");
    EXPECT_EQ(shownRows(), rowsOf({{"2008", "计算机", "3年", first2007, "2400"}}));
    ScriptedMessages messages;
    messages.expect(nothingFound, msg::Icon::None, msg::Buttons::Ok, QStringLiteral("查询"));
    pick(browser->Combo1[3], second2007);
    EXPECT_TRUE(messages.allShown());
    op::settle();
    // Hidden, not destroyed: the browser is opened again below and must then be visible and
    // active.
    EXPECT_FALSE(browser->subWindow()->isVisible());
    auto *query = ui::ScreenRegistry::find<Frmxuefei3>();
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(activeScreen(), query);

    openBrowser();
    op::settle();
    EXPECT_TRUE(browser->subWindow()->isVisible());
    EXPECT_EQ(activeScreen(), browser);
}

// Filling the four lists one after another shows no passing empty result.
TEST_F(TuitionBrowser, AfterAQueryOption2ShowsOnlyTheMatchesOfAllFourEntries)
{
    // With a single setting each list has one entry. A lookup made while some boxes were still
    // blank would find nothing and, with xuefeiquery set, send the operator to the query window;
    // the visible browser shows that this does not happen.
    addSetting("2007", "计算机", "3年", first2007, 2500);
    Module1::xuefeiquery = true;
    openBrowser();
    op::click(browser->Option2);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(shownRows(), rowsOf({{"2007", "计算机", "3年", first2007, "2500"}}));
}

} // namespace
