/*
 * Drives the journal window as an operator would and compares its grid, details, count label and
 * messages with lines written beforehand. JournalWindow writes six lines whose sequence numbers
 * the tests then name; the parameterised fixtures derived from it vary the filters, the refused
 * dates and the users. JournalWindowPages instead writes more lines than two pages hold, to test
 * fetching by scrolling, a fresh query and the export. The first lines and the current user have
 * to be in place before the menu command opens the window, and expected messages are scripted
 * before the click or key that brings them up.
 */
#include "tests/journalview/journallines.h"

#include "core/module1.h"
#include "journalview/frmczjl.h"
#include "journalview/journalcommands.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "shell/gridexport.h"
#include "shell/mdiform1.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/workbook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <ostream>

namespace {

// The values index the window's Text1 boxes: 0 is the first day, 1 the last day, 2 the student
// number.
enum Box { From, To, Number };
const char *const term = "2007---2008年度第一学期";

// Six lines of a September at the counter, written as the stores write them.
class JournalWindow : public JournalSchool
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the override, so the base fixture has to be set up from here,
        // before anything is written.
        JournalSchool::SetUp();
        journalview::defineCommands();
        insert(QStringLiteral("use"), {u8("system"), u8("x"), {}, {}, u8("y"), {}, {}, {}});
        // The order of these calls gives the sequence numbers 1 to 6 that the tests expect, and it
        // is also the order in time. The cashier wrote 2 and 3, Admin the rest; 2006001 is the
        // student of 1, 2 and 4. A line added or moved here changes the expected lists below.
        write("2007-09-01 08:00:00", "Admin", actions::registration("2006001", "张伟", "计算机1班"));
        write("2007-09-03 10:15:00", "cashier", actions::payment("2006001", term, "1500", "1000"));
        write("2007-09-03 10:20:00", "cashier", actions::payment("2006002", term, "2500", "0"));
        write("2007-09-05 14:00:00", "Admin", actions::correction("2006001", term, "交费", "1500", "2000"));
        write("2007-09-10 09:00:00", "Admin", actions::scores("2006002", "数学", "85"));
        write("2007-09-12 16:30:00", "Admin", actions::classDeleted("造价1班", {"2006101"}));
        // The user whose right is checked when the window opens; the lines above name their own
        // operators.
        Module1::curuser = QStringLiteral("Admin");
    }

    Frmczjl *openWindow()
    {
        // Opens the window through the main window's command, so the check of rights runs too; the
        // result is null if no window came up.
        main->choose(QStringLiteral("caozuojilu"));
        return ui::ScreenRegistry::find<Frmczjl>();
    }

    // The sequence numbers the grid shows, top to bottom.
    static QStringList shownSequences(const Frmczjl *window)
    {
        QStringList numbers;
        // Starts at 1 because row 0 holds no journal line; an empty grid gives an empty list.
        for (int row = 1; row < window->MSF1->rows(); ++row)
            numbers << window->MSF1->text(row, 1);
        return numbers;
    }

    // Entering a filter does not change the grid by itself; this click applies what the boxes
    // hold.
    static void query(Frmczjl *window) { op::click(window->Command1); }
};

TEST_F(JournalWindow, OpensOnTheNewestLineWithItsDetails)
{
    Frmczjl *window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u8("操作记录"));
    EXPECT_EQ(shownSequences(window), textsOf({"6", "5", "4", "3", "2", "1"}));
    // Newest first puts sequence 6 in row 1, so row 3 is sequence 4, the correction.
    EXPECT_EQ(rowTexts(window->MSF1, 3),
              textsOf({"4", "2007-09-05 14:00:00", "Admin", "修改交费", "2006001",
                       "修改交费记录 2006001 / 2007---2008年度第一学期：交费 1500 → 2000"}));
    EXPECT_EQ(window->Label1->text(), u8("共 6 条。"));
    EXPECT_TRUE(window->Text2->toPlainText().startsWith(u8("序号 6　2007-09-12 16:30:00")))
        << window->Text2->toPlainText().toStdString();

    // Until this click the details belong to the top line; they follow the row that is clicked.
    op::clickCell(window->MSF1, 3, 2);
    EXPECT_EQ(window->Text2->toPlainText(),
              u8("序号 4　2007-09-05 14:00:00　操作员：Admin　动作：修改交费　学号：2006001\n"
                 "修改交费记录 2006001 / 2007---2008年度第一学期：\n"
                 "    交费：1500 → 2000"));
}

struct FilterCase
{
    const char *label;
    // Only fills in the boxes; the test itself runs the query afterwards.
    std::function<void(Frmczjl *)> enter;
    QStringList sequences;

    friend void PrintTo(const FilterCase &c, std::ostream *os) { *os << c.label; }
};

class JournalWindowFilters : public JournalWindow, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(JournalWindowFilters, ShowTheirLinesNewestFirst)
{
    Frmczjl *window = openWindow();
    GetParam().enter(window);
    query(window);
    EXPECT_EQ(shownSequences(window), GetParam().sequences);
    // The label has to agree with the grid, for example 共 2 条。 for two lines.
    EXPECT_EQ(window->Label1->text(), u8("共 %1 条。").arg(GetParam().sequences.size()));
}

void typeInto(Frmczjl *window, Box box, const char *text)
{
    op::type(window->Text1[box], u8(text));
}

// A failed ASSERT leaves only this helper, not the test that called it, and it compiles only in a
// function returning void.
void chooseAction(Frmczjl *window, const QString &action)
{
    ASSERT_TRUE(window->Combo1->chooseText(action));
}

// The operator opens the list of operators, goes down it to the name and presses Enter.
void chooseOperator(Frmczjl *window, const QString &name)
{
    ui::ChoiceBox *box = window->Combo2;
    box->showPopup();
    // Looked up after showPopup, because opening the list brings in operators who have written
    // since; looked up earlier, a new name would not be found.
    const int index = box->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    QAbstractItemView *list = box->view();
    // Starting from the first row makes the number of Down keys equal to the index, whatever was
    // chosen before: cashier at index 2 takes two.
    list->setCurrentIndex(list->model()->index(0, 0));
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // Proves that Enter took the row the keys had reached.
    ASSERT_EQ(box->currentText(), name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalWindowFilters,
    ::testing::Values(
        FilterCase{"one_day",
                   [](Frmczjl *w) {
                       // The same day in both boxes has to find the lines of 10:15 and 10:20, so
                       // the last day counts in full and not just from midnight.
                       typeInto(w, From, "2007-9-3");
                       typeInto(w, To, "2007-9-3");
                   },
                   textsOf({"3", "2"})},
        FilterCase{"from_a_day_on", [](Frmczjl *w) { typeInto(w, From, "2007-9-5"); },
                   textsOf({"6", "5", "4"})},
        FilterCase{"up_to_a_day_in_month_day_year", [](Frmczjl *w) { typeInto(w, To, "9-3-07"); },
                   textsOf({"3", "2", "1"})},
        FilterCase{"operator", [](Frmczjl *w) { chooseOperator(w, u8("cashier")); }, textsOf({"3", "2"})},
        FilterCase{"operator_and_student",
                   [](Frmczjl *w) {
                       // Both conditions must hold: Admin wrote 1, 4, 5 and 6, the student has 1,
                       // 2 and 4, which leaves 4 and 1.
                       chooseOperator(w, u8("Admin"));
                       typeInto(w, Number, "2006001");
                   },
                   textsOf({"4", "1"})},
        FilterCase{"every_operator_again",
                   [](Frmczjl *w) {
                       // The entry for all operators has to lift the earlier choice and not be
                       // searched for as a name.
                       chooseOperator(w, u8("cashier"));
                       chooseOperator(w, Frmczjl::everyOperator());
                   },
                   textsOf({"6", "5", "4", "3", "2", "1"})},
        FilterCase{"action", [](Frmczjl *w) { chooseAction(w, journal::action::pay); }, textsOf({"3", "2"})},
        FilterCase{"student_number", [](Frmczjl *w) { typeInto(w, Number, "2006001"); },
                   textsOf({"4", "2", "1"})},
        FilterCase{"student_and_action",
                   [](Frmczjl *w) {
                       typeInto(w, Number, "2006001");
                       chooseAction(w, journal::action::correctPayment);
                   },
                   textsOf({"4"})},
        FilterCase{"every_action_again",
                   [](Frmczjl *w) {
                       chooseAction(w, journal::action::pay);
                       chooseAction(w, Frmczjl::everyAction());
                   },
                   textsOf({"6", "5", "4", "3", "2", "1"})}),
    [](const auto &param) { return std::string(param.param.label); });

// The list holds the operators of the journal's lines, each once; one who writes a first line while
// the window is open is there the next time the list opens.
TEST_F(JournalWindow, ListsTheJournalsOperators)
{
    Frmczjl *window = openWindow();
    EXPECT_EQ(window->Combo2->accessibleName(), u8("操作员："));
    // The user system, inserted in SetUp, has written no line and so is not listed.
    EXPECT_EQ(op::entries(window->Combo2), textsOf({"（全部操作员）", "Admin", "cashier"}));
    EXPECT_EQ(window->Combo2->currentText(), Frmczjl::everyOperator());
    chooseOperator(window, u8("cashier"));
    // Becomes sequence 7, written by a new operator after the window has already read the journal.
    write("2007-09-13 08:00:00", "registrar", actions::payment("2006003", term, "900", "0"));
    // Opened and closed again: the list is the journal's now, the operator chosen stays chosen.
    window->Combo2->showPopup();
    QTest::keyClick(window->Combo2->view(), Qt::Key_Escape);
    EXPECT_EQ(window->Combo2->currentText(), u8("cashier"));
    chooseOperator(window, u8("registrar"));
    EXPECT_EQ(op::entries(window->Combo2), textsOf({"（全部操作员）", "Admin", "cashier", "registrar"}));
    // The grid still shows the old lines until this query, which then finds the new operator's
    // only line.
    query(window);
    EXPECT_EQ(shownSequences(window), textsOf({"7"}));
}

TEST_F(JournalWindow, SaysWhenNoLineMatches)
{
    Frmczjl *window = openWindow();
    typeInto(window, Number, "9999999");
    // Has to exist before the key press, as the message comes up while the key is handled.
    ScriptedMessages messages;
    messages.expect(u8("没有符合条件的操作记录！"), msg::Icon::Information, msg::Buttons::Ok, u8("操作记录"));
    // Enter in the number box runs the query just as the button does.
    op::pressEnter(window->Text1[Number]);
    EXPECT_TRUE(messages.allShown());
    // A valid query without a match empties the grid and the details, unlike a refused date, which
    // leaves the grid alone.
    EXPECT_EQ(shownSequences(window), QStringList());
    EXPECT_EQ(window->Text2->toPlainText(), QString());
}

struct RefusalCase
{
    const char *label;
    const char *from;
    const char *to;
    const char *message;
    // The box expected to get the focus: the one with the unreadable day, or To when both days are
    // readable but in the wrong order.
    Box handedBack;

    friend void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.label; }
};

class JournalWindowRefusals : public JournalWindow, public ::testing::WithParamInterface<RefusalCase>
{
};

// The operator's entry comes back selected, and the grid keeps the lines it showed.
TEST_P(JournalWindowRefusals, HandTheDayBackAndKeepTheGrid)
{
    Frmczjl *window = openWindow();
    typeInto(window, From, GetParam().from);
    typeInto(window, To, GetParam().to);
    ScriptedMessages messages;
    messages.expectWarning(u8(GetParam().message));
    query(window);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(QApplication::focusWidget(), window->Text1[GetParam().handedBack]);
    // The selection covers the whole entry, so the next key typed replaces it.
    EXPECT_EQ(window->Text1[GetParam().handedBack]->selectedText(),
              window->Text1[GetParam().handedBack]->text());
    EXPECT_EQ(shownSequences(window), textsOf({"6", "5", "4", "3", "2", "1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalWindowRefusals,
    ::testing::Values(RefusalCase{"end_before_start", "2007-9-5", "2007-9-3", "截止日期不能早于起始日期！",
                                  To},
                      RefusalCase{"no_such_day", "2007-2-30", "", "请输入正确的日期，例如 2008-9-1！", From},
                      RefusalCase{"not_a_day", "2007-9-1", "明天", "请输入正确的日期，例如 2008-9-1！", To}),
    [](const auto &param) { return std::string(param.param.label); });

TEST_F(JournalWindow, ChecksTheChainAndNamesTheFirstLineChangedByHand)
{
    Frmczjl *window = openWindow();
    {
        // The block ends this script before the one for the damaged chain is set up.
        ScriptedMessages messages;
        // The expected text comes from the same verify and describe calls on the same database, so
        // the test ties the window to their result and not to a fixed wording.
        messages.expect(journal::describe(journal::verify(db::Database::shared())), msg::Icon::Information,
                        msg::Buttons::Ok, u8("操作记录"));
        op::click(window->Command2);
        EXPECT_TRUE(messages.allShown());
    }
    // The amount of the correction changed with an SQL tool, behind the program's back.
    execute(db::Query(u8("update caozuojilu set 变化 = ? where 序号 = 4"),
                      {u8("{\"交费\":[\"1500\",\"1800\"]}")}));
    const journal::Verdict verdict = journal::verify(db::Database::shared());
    ASSERT_EQ(verdict.firstBadLine, 4);
    ScriptedMessages messages;
    messages.expectWarning(journal::describe(verdict));
    op::click(window->Command2);
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(messages.shown().value(0).text.contains(u8("第 4 行")));
}

struct RightCase
{
    // Also the suffix of the test's name, so only letters, digits and underscores will do.
    const char *user;
    bool opens;

    friend void PrintTo(const RightCase &c, std::ostream *os) { *os << c.user; }
};

class JournalWindowRights : public JournalWindow, public ::testing::WithParamInterface<RightCase>
{
};

// Right 1 or a super user; a read-only operator may look, as at every window that changes nothing.
TEST_P(JournalWindowRights, DecideWhoReadsTheJournal)
{
    // Replaces the Admin set in SetUp, and has to come before the command, which checks the right.
    Module1::curuser = u8(GetParam().user);
    ScriptedMessages messages;
    if (!GetParam().opens)
        messages.expect(u8("对不起，你没有管理本功能的权限，请与管理员联系！"), msg::Icon::Information,
                        msg::Buttons::Ok, u8(" 警告"));
    main->choose(QStringLiteral("caozuojilu"));
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(ui::ScreenRegistry::find<Frmczjl>() != nullptr, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Users, JournalWindowRights,
                         ::testing::Values(RightCase{"Admin", true}, RightCase{"system", true},
                                           RightCase{"viewer", true}, RightCase{"cashier", false}),
                         [](const auto &param) { return std::string(param.param.user); });

// Many lines in one second, so that pages part inside a second: each line comes once, in order.
class JournalWindowPages : public JournalSchool
{
protected:
    // With pages of 200 this makes 450 lines: two full pages and a last one of 50.
    static constexpr int lineCount = 2 * Frmczjl::pageSize + 50;

    void SetUp() override
    {
        JournalSchool::SetUp();
        journalview::defineCommands();
        // Holds all the writes together and is committed before the window opens and reads them.
        db::Transaction transaction;
        // Every third line, starting with sequence 1, gets the later time: 150 lines at 10:16 and
        // 300 at 10:15. Both page ends, after 200 and 400 lines, therefore fall among lines of the
        // same second, where time alone cannot tell which line comes next.
        for (int i = 0; i < lineCount; ++i)
            write(i % 3 ? "2007-09-03 10:15:00" : "2007-09-03 10:16:00", "cashier",
                  actions::correction("2006001", term, "欠费", "1000", "0"));
        ASSERT_TRUE(transaction.commit());
        Module1::curuser = QStringLiteral("Admin");
        main->choose(QStringLiteral("caozuojilu"));
        window = ui::ScreenRegistry::find<Frmczjl>();
        ASSERT_NE(window, nullptr);
    }

    // The operator drags the scroll bar to the grid's end, once the grid shows what it holds.
    void scrollToEnd()
    {
        // The bar's maximum covers newly added rows only once they are laid out. With an old
        // maximum the bar might already stand there, and setting the same value again emits no
        // signal.
        op::settle();
        QScrollBar *bar = window->MSF1->verticalScrollBar();
        bar->setValue(bar->maximum());
    }

    // The expected order: by time, newest first, then by sequence.
    static QStringList newestFirst()
    {
        QStringList late;
        QStringList early;
        // Sequence s was written with i = s - 1, so a remainder of 0 means the later time. The
        // result runs 448, 445 down to 1, then 450, 449, 447 down to 2.
        for (int sequence = lineCount; sequence >= 1; --sequence)
            ((sequence - 1) % 3 ? early : late) << QString::number(sequence);
        return late + early;
    }

    QStringList shown() const
    {
        QStringList numbers;
        for (int row = 1; row < window->MSF1->rows(); ++row)
            numbers << window->MSF1->text(row, 1);
        return numbers;
    }

    Frmczjl *window = nullptr;
};

TEST_F(JournalWindowPages, FetchTheNextPageAtTheEndOfTheGrid)
{
    EXPECT_EQ(shown(), newestFirst().mid(0, Frmczjl::pageSize));
    EXPECT_EQ(window->Label1->text(), u8("已显示 200 条，向下滚动显示更多。"));
    scrollToEnd();
    // Comparing the whole list from the top, not just its length, shows a line lost or repeated
    // where two pages meet.
    EXPECT_EQ(shown(), newestFirst().mid(0, 2 * Frmczjl::pageSize));
    scrollToEnd();
    EXPECT_EQ(shown(), newestFirst());
    // The last page has only 50 lines, and the label changes from the number shown so far to the
    // total.
    EXPECT_EQ(window->Label1->text(), u8("共 %1 条。").arg(lineCount));
    // Nothing more to fetch: the end of the grid stays the end.
    scrollToEnd();
    EXPECT_EQ(shown().size(), lineCount);
}

// A new query from the end of the grid starts at the top with one page, not two.
TEST_F(JournalWindowPages, ANewQueryFromTheEndShowsTheFirstPageOnly)
{
    scrollToEnd();
    // Makes sure a second page was fetched, so that the reset below has something to undo.
    ASSERT_EQ(shown().size(), 2 * Frmczjl::pageSize);
    op::click(window->Command1);
    // Lets pending events run first; a second page fetched by a late scroll event would otherwise
    // be missed by the checks.
    op::settle();
    EXPECT_EQ(shown(), newestFirst().mid(0, Frmczjl::pageSize));
    EXPECT_EQ(window->MSF1->verticalScrollBar()->value(), 0);
}

// An export takes every line of the query, not only the page the grid has fetched.
TEST_F(JournalWindowPages, ExportEveryLineOfTheQuery)
{
    const QString path = QDir(dir()).filePath(u8("操作记录.xlsx"));
    // The grid holds only the first 200 lines at this point, while the export is expected to count
    // 450.
    exportFromContextMenu(window->MSF1, path, lineCount);
    const Workbook book = readWorkbook(path);
    // One row more than there are lines, for the headings.
    ASSERT_EQ(book.values.size(), lineCount + 1);
    EXPECT_EQ(book.values.value(0).value(0), u8("s:序号"));
    // The last row is the oldest time with its lowest number, sequence 2, which lies beyond the
    // page fetched so far.
    EXPECT_EQ(book.values.value(lineCount).value(0), u8("n:") + newestFirst().last());
}

} // namespace
