/*
 * Exercises the detail window of one student's payments, above all the editor Text2 that is laid
 * over a cell of its grid. The fixture stores three payments, opens the browser on the class and
 * the detail on the browser's first row. A test then opens the editor with a double-click, types
 * or pastes, presses Enter, and compares the jf rows read back from the database with the texts in
 * the grid. Further tests cover the cells and users that are refused the editor, and the export of
 * both grids to a workbook.
 */
#include "tests/payments/paymentschool.h"

#include "core/module1.h"
#include "payments/frmjf2.h"
#include "payments/frmjf3.h"
#include "platform/ui/grid.h"
#include "shell/mdiform1.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/workbook.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <ostream>
#include <QPointer>
#include <string>

namespace {

// Grid columns count from 1 here, whereas the lists from rowTexts() and stored() count from 0.
// Operator is therefore column 5 of the grid but index 3 of a stored() row, which has no semester.
enum Col { Semester = 1, Paid, Debt, Date, Operator };

// 2006001 has paid three times; the detail is opened on the browser's row of that student.
class PaymentDetail : public PaymentSchool
{
protected:
    // The payments go in out of date order, so a listing by date differs from one by insertion.
    // Their sums are 2500 + 2000 + 1500 = 6000 paid and 0 + 500 + 1000 = 1500 owed, the totals the
    // tests look for.
    void SetUp() override
    {
        PaymentSchool::SetUp();
        addPayment("2006001", "2006---2007年度第二学期", 2500, 0, "2007-03-01");
        addPayment("2006001", "2006---2007年度第一学期", 2000, 500, "2006-09-05");
        addPayment("2006001", "2007---2008年度第一学期", 1500, 1000, "2007-09-03", "cashier");
    }

    // The user is set before the windows are opened and replaces the cashier left by
    // PaymentSchool::SetUp. Row 1 is student 2006001, the only one with payments in this fixture.
    Frmjf3 *open(const char *user = "Admin")
    {
        Module1::curuser = u8(user);
        detail = openDetail("计算机1班", 1);
        browser = ui::ScreenRegistry::find<frmjf2>();
        return detail.data();
    }
    // Gives null when the double-click did not bring up the editor, so a test checks the result
    // before it sends keys to it.
    QLineEdit *editorOn(int row, int col)
    {
        doubleClickCell(detail->MSF1, row, col);
        return detail->Text2->isVisible() ? detail->Text2 : nullptr;
    }
    // Rows come in date order: index 0 is the payment of 2006-09-05, 1 that of 2007-03-01 and 2
    // that of 2007-09-03, as long as a corrected date does not change the order. Within a row the
    // indexes are 0 paid, 1 debt, 2 date and 3 operator.
    Rows stored()
    {
        return rows(
            db::Query(u8("select 交费, 欠费, 日期, 操作员 from jf where 学号 = '2006001' order by 日期")));
    }

    QString exportPath(const char *name) const { return QDir(dir()).filePath(u8(name)); }

    frmjf2 *browser = nullptr;
    // The browser owns the window, so this pointer only watches it and turns null if the window is
    // deleted.
    QPointer<Frmjf3> detail;
};

TEST_F(PaymentDetail, ListsThePaymentsByDateAnEmptyRowAndTheRedTotals)
{
    open();
    EXPECT_EQ(detail->windowTitle(), u8("学生详细交费情况"));
    EXPECT_EQ(detail->Text1[0]->text(), u8("2006001"));
    EXPECT_EQ(detail->Text1[1]->text(), u8("张伟"));
    EXPECT_EQ(detail->Text1[2]->text(), u8("计算机1班"));
    // Six rows: the header, three payments, an empty row and the totals in row 5.
    ASSERT_EQ(detail->MSF1->rows(), 6);
    EXPECT_EQ(rowTexts(detail->MSF1, 0),
              QStringList({u8("学期"), u8("本次交费(元)"), u8("本次欠费(元)"), u8("日期"), u8("操作员")}));
    EXPECT_EQ(rowTexts(detail->MSF1, 1), QStringList({u8("2006---2007年度第一学期"), u8("￥2000.00"),
                                                      u8("￥500.00"), u8("2006/9/5"), u8("Admin")}));
    EXPECT_EQ(rowTexts(detail->MSF1, 3).first(), u8("2007---2008年度第一学期"));
    EXPECT_EQ(rowTexts(detail->MSF1, 4).join(QString()), QString());
    EXPECT_EQ(rowTexts(detail->MSF1, 5), QStringList({u8("累计交费："), u8("￥6000.00 元"), QString(),
                                                      u8("累计欠费："), u8("￥1500.00 元")}));
    // Column 3 is left out because the totals row has no text there.
    for (int col : {1, 2, 4, 5})
        EXPECT_EQ(detail->MSF1->cellForeground(5, col), QColor(Qt::red)) << col;
    EXPECT_EQ(detail->MSF1->colAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(PaymentDetail, EnterAtOnceOnAnAmountKeepsIt)
{
    open();
    QLineEdit *editor = editorOn(1, Paid);
    ASSERT_NE(editor, nullptr);
    // The whole text is selected, so the first key typed replaces it. If Enter comes first
    // instead, the text with its currency sign has to be read back as 2000.
    EXPECT_EQ(editor->selectedText(), u8("￥2000.00"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(detail->Text2->isVisible());
    EXPECT_EQ(stored().first(), QStringList({u8("2000"), u8("500"), u8("2006-09-05"), u8("Admin")}));
    EXPECT_EQ(detail->MSF1->text(1, Paid), u8("￥2000.00"));
}

TEST_F(PaymentDetail, ANewAmountPaidLeavesTheDebtAndItsTotal)
{
    open();
    QLineEdit *editor = editorOn(1, Paid);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("1800.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(stored().first(), QStringList({u8("1800.5"), u8("500"), u8("2006-09-05"), u8("Admin")}));
    EXPECT_EQ(detail->MSF1->text(1, Paid), u8("￥1800.50"));
    // Only the paid total moves: 1800.5 + 2500 + 1500 = 5800.5. The debt is not worked out anew
    // from the amount paid, so its total stays at 1500.
    EXPECT_EQ(detail->MSF1->text(5, Paid), u8("￥5800.50 元"));
    EXPECT_EQ(detail->MSF1->text(5, Operator), u8("￥1500.00 元"));
}

TEST_F(PaymentDetail, ADebtTypedWithoutItsSignIsStored)
{
    open();
    QLineEdit *editor = editorOn(3, Debt);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("0.255"));
    // The key filter takes two decimals. The last 5 is refused as it is typed, and nothing is
    // rounded to 0.26.
    EXPECT_EQ(editor->text(), u8("0.25"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(stored().last(), QStringList({u8("1500"), u8("0.25"), u8("2007-09-03"), u8("cashier")}));
}

TEST_F(PaymentDetail, ADateInMonthDayYearOrderIsStoredAsThatDay)
{
    open();
    QLineEdit *editor = editorOn(3, Date);
    ASSERT_NE(editor, nullptr);
    // With 22 in the middle the text can only be read month first, so a mix-up of day and month
    // would show.
    QTest::keyClicks(editor, QStringLiteral("11-22-07"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(stored().last(), QStringList({u8("1500"), u8("1000"), u8("2007-11-22"), u8("cashier")}));
    EXPECT_EQ(detail->MSF1->text(3, Date), u8("2007/11/22"));
}

// The grid shows dates year first, as 2007/3/1, while a typed date is month first. An untouched
// date must still come out as the same day.
TEST_F(PaymentDetail, EnterAtOnceOnADateKeepsIt)
{
    open();
    QLineEdit *editor = editorOn(2, Date);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(stored()[1], QStringList({u8("2500"), u8("0"), u8("2007-03-01"), u8("Admin")}));
}

TEST_F(PaymentDetail, ATextThatIsNoDateIsToldAndTheEditorStaysOpen)
{
    open();
    QLineEdit *editor = editorOn(1, Date);
    ASSERT_NE(editor, nullptr);
    // The key filter lets these characters through, but February has no 30th day, so the text is
    // turned down only on Enter.
    QTest::keyClicks(editor, QStringLiteral("2-30-07"));
    {
        ScriptedMessages messages;
        messages.expect(u8("应输入日期 mm-dd-yy"), msg::Icon::Information, msg::Buttons::Ok, u8("警告"));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    EXPECT_TRUE(editor->isVisible());
    // The rejected text is selected again, so that the next key starts a new date.
    EXPECT_EQ(editor->selectedText(), u8("2-30-07"));
    EXPECT_EQ(stored().first()[2], u8("2006-09-05"));
}

// One run of keys for one column. The name becomes the test's name, so it may hold only letters,
// digits and underscores and has to be unique in its suite.
struct KeyCase
{
    const char *name;
    int col;
    const char *typed;
    const char *kept;

    // GoogleTest calls this to print the parameter; without it a failure would show the raw bytes
    // of the struct.
    friend void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }
};

class EditorKeys : public PaymentDetail, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(EditorKeys, AreFilteredByTheColumn)
{
    open();
    QLineEdit *editor = editorOn(1, GetParam().col);
    ASSERT_NE(editor, nullptr);
    // Keys are sent one at a time, so a refused character is dropped and the following ones are
    // still tried.
    QTest::keyClicks(editor, QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(editor->text(), QString::fromLatin1(GetParam().kept));
}

// The limit of eight digits applies to the part before the point. From 1234567890.5 the 9 and the
// 0 are dropped, then the point and the 5 are still taken, which leaves 12345678.5. Dates accept
// both dash and slash, and the operator column takes letters and blanks.
INSTANTIATE_TEST_SUITE_P(
    PaymentDetail, EditorKeys,
    testing::Values(KeyCase{"AmountRefusesLetters", Paid, "2a0-0", "200"},
                    KeyCase{"DebtRefusesLetters", Debt, "x1.5", "1.5"},
                    KeyCase{"DateRefusesLetters", Date, "11-2x2/07", "11-22/07"},
                    KeyCase{"OperatorTakesLetters", Operator, "Li Ming-2", "Li Ming-2"},
                    KeyCase{"AmountStopsAtEightDigitsOfYuan", Paid, "1234567890.5", "12345678.5"},
                    KeyCase{"DebtStopsAtEightDigitsOfYuan", Debt, "999999999", "99999999"}),
    [](const testing::TestParamInfo<KeyCase> &named) { return std::string(named.param.name); });

TEST_F(PaymentDetail, TheOperatorMayBeCorrectedToAnyText)
{
    open();
    QLineEdit *editor = editorOn(2, Operator);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral(" Wang "));
    QTest::keyClick(editor, Qt::Key_Return);
    // The outer blanks are removed on saving.
    EXPECT_EQ(stored()[1][3], u8("Wang"));
}

TEST_F(PaymentDetail, ANegativeDebtLeftAsShownWritesNothing)
{
    // The debt is changed before the window opens, because the window has to load the negative
    // value. One payment alone has this term, so the other rows keep their debts.
    execute(db::Query(u8("update jf set 欠费 = -100 where 学期 = '2006---2007年度第二学期'")));
    open();
    QLineEdit *editor = editorOn(2, Debt);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u8("-￥100.00"));
    // No message is scripted here: Enter on the unchanged text should just close the editor.
    ScriptedMessages noMessage;
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(detail->Text2->isVisible());
    EXPECT_EQ(stored()[1][1], u8("-100"));
}

struct CorrectionCase
{
    const char *name;
    int col;
    const char *pasted;
    // The amount in the database after Enter: the pasted one if it was accepted, else the one
    // SetUp stored, 2000 paid or 500 owed.
    const char *stored;

    friend void PrintTo(const CorrectionCase &c, std::ostream *os) { *os << c.name; }
};

class AmountCorrections : public PaymentDetail, public testing::WithParamInterface<CorrectionCase>
{
};

// Pasted past the key filter: the largest amount is stored, a fen more is no amount and writes nothing.
TEST_P(AmountCorrections, AreTakenUpToTheLargestAmount)
{
    open();
    QLineEdit *editor = editorOn(1, GetParam().col);
    ASSERT_NE(editor, nullptr);
    ScriptedMessages noMessage;
    // setText sends no key events, so the check made on Enter has to hold the limit alone.
    editor->setText(QString::fromLatin1(GetParam().pasted));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(detail->Text2->isVisible());
    EXPECT_EQ(stored().first()[GetParam().col == Paid ? 0 : 1], QString::fromLatin1(GetParam().stored));
}

// The limit is eight digits and two decimals, 99999999.99. A value of 100000000 is above it and
// leaves the old amount in place, and the editor closes in both cases.
INSTANTIATE_TEST_SUITE_P(
    PaymentDetail, AmountCorrections,
    testing::Values(CorrectionCase{"LargestPaid", Paid, "99999999.99", "99999999.99"},
                    CorrectionCase{"AboveLargestPaid", Paid, "100000000", "2000"},
                    CorrectionCase{"LargestDebt", Debt, "99999999.99", "99999999.99"},
                    CorrectionCase{"AboveLargestDebt", Debt, "99999999999999999", "500"}),
    [](const testing::TestParamInfo<CorrectionCase> &named) { return std::string(named.param.name); });

TEST_F(PaymentDetail, TheEditorWritesTheCellItWasOpenedOnAfterTheCurrentCellMoved)
{
    open();
    QLineEdit *editor = editorOn(1, Paid);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("1900"));
    // An arrow key on the grid moves its current cell; the editor stays over its own.
    detail->MSF1->setFocus();
    QTest::keyClick(detail->MSF1, Qt::Key_Down);
    QTest::keyClick(detail->MSF1, Qt::Key_Right);
    // Makes sure the current cell really left row 1; otherwise the test would pass without showing
    // anything.
    ASSERT_EQ(detail->MSF1->row(), 2);
    // Focus is given back by call and not by a click, as a click on the grid would close the
    // editor.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(stored()[0][0], u8("1900"));
    EXPECT_EQ(stored()[1], QStringList({u8("2500"), u8("0"), u8("2007-03-01"), u8("Admin")}));
}

TEST_F(PaymentDetail, AReadOnlyOperatorReadsButCannotOpenTheEditor)
{
    open("viewer");
    EXPECT_EQ(detail->MSF1->rows(), 6);
    ScriptedMessages messages;
    // The blank at the start of the title is part of the expected text; the message about a wrong
    // date has none.
    messages.expect(u8("对不起，你是只读用户不能修改记录，请与管理员联系！"), msg::Icon::Information,
                    msg::Buttons::Ok, u8(" 警告"));
    doubleClickCell(detail->MSF1, 1, Paid);
    EXPECT_FALSE(detail->Text2->isVisible());
    // The right follows from the viewer's row in the user table, not from anything this test sets.
    EXPECT_EQ(Module1::curright, u8("readonly"));
}

// A cell that must not open the editor, as row and column of the grid.
struct CellCase
{
    const char *name;
    int row;
    int col;

    friend void PrintTo(const CellCase &c, std::ostream *os) { *os << c.name; }
};

class FixedCells : public PaymentDetail, public testing::WithParamInterface<CellCase>
{
};

TEST_P(FixedCells, RefuseTheEditor)
{
    open();
    ScriptedMessages messages;
    messages.expect(u8("该项不能修改！"), msg::Icon::Warning, msg::Buttons::Ok, u8(" 警告"));
    doubleClickCell(detail->MSF1, GetParam().row, GetParam().col);
    EXPECT_FALSE(detail->Text2->isVisible());
}

// With three payments, row 4 is the empty row and row 5 holds the totals. The semester is fixed
// even on a payment's row.
INSTANTIATE_TEST_SUITE_P(PaymentDetail, FixedCells,
                         testing::Values(CellCase{"SummaryRow", 5, Paid}, CellCase{"EmptyRow", 4, Date},
                                         CellCase{"Semester", 2, Semester}),
                         [](const testing::TestParamInfo<CellCase> &named) {
                             return std::string(named.param.name);
                         });

TEST_F(PaymentDetail, AClickOnTheGridClosesTheEditorWithoutWriting)
{
    open();
    QLineEdit *editor = editorOn(1, Paid);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("1"));
    clickCell(detail->MSF1, 2, Date);
    EXPECT_FALSE(detail->Text2->isVisible());
    // The typed 1 is discarded: a click elsewhere in the grid cancels, and only Enter saves.
    EXPECT_EQ(stored()[0][0], u8("2000"));
}

TEST_F(PaymentDetail, TheEditorLiesOverItsCell)
{
    open();
    QLineEdit *editor = editorOn(2, Debt);
    ASSERT_NE(editor, nullptr);
    const QRect cell = detail->MSF1->cellRect(2, Debt);
    // Cell and editor are both mapped into the detail window, since their own coordinates start at
    // different corners. The three pixels leave room for frames.
    const QPoint cellTopLeft = detail->MSF1->mapTo(detail.data(), cell.topLeft());
    const QPoint editorTopLeft = editor->mapTo(detail.data(), QPoint(0, 0));
    EXPECT_NEAR(editorTopLeft.x(), cellTopLeft.x(), 3);
    EXPECT_NEAR(editorTopLeft.y(), cellTopLeft.y(), 3);
    EXPECT_EQ(editor->width(), cell.width());
}

TEST_F(PaymentDetail, ExportBrowserGridHasMoneyAsNumbersAndDatesAsDates)
{
    open();
    // The student has one row in the browser, that of the latest term, so one line follows the
    // header.
    exportFromContextMenu(browser->MSF1, exportPath("交费浏览.xlsx"), 1);
    const Workbook book = readWorkbook(exportPath("交费浏览.xlsx"));
    EXPECT_EQ(book.sheets, QStringList{u8("交费浏览")});
    // The prefixes tell the cell types apart: s for text, n for a number, d for a date. The total
    // of 1500 is 500 + 0 + 1000 over the three terms.
    EXPECT_EQ(book.values, rowsOf({{"s:学号", "s:姓名", "s:班级", "s:学期", "s:本次交费(元)",
                                    "s:本次欠费(元)", "s:累计欠费(元)", "s:日期", "s:操作员"},
                                   {"s:2006001", "s:张伟", "s:计算机1班", "s:2007---2008年度第一学期",
                                    "n:1500", "n:1000", "n:1500", "d:2007-09-03", "s:cashier"}}));
    // Both indexes count from 0, so this is the amount paid in the first line below the header.
    EXPECT_EQ(book.formats[1][4], u8("0.00"));
}

TEST_F(PaymentDetail, ExportDetailGridKeepsItsRedTotals)
{
    open();
    // Four lines follow the header: three payments and the totals. The empty row between them is
    // left out, so the totals are row 5 of the grid but index 4 of the sheet.
    exportFromContextMenu(detail->MSF1, exportPath("详细.xlsx"), 4);
    const Workbook book = readWorkbook(exportPath("详细.xlsx"));
    EXPECT_EQ(book.sheets, QStringList{u8("学生详细交费情况")});
    EXPECT_EQ(book.values,
              rowsOf({{"s:学期", "s:本次交费(元)", "s:本次欠费(元)", "s:日期", "s:操作员"},
                      {"s:2006---2007年度第一学期", "n:2000", "n:500", "d:2006-09-05", "s:Admin"},
                      {"s:2006---2007年度第二学期", "n:2500", "n:0", "d:2007-03-01", "s:Admin"},
                      {"s:2007---2008年度第一学期", "n:1500", "n:1000", "d:2007-09-03", "s:cashier"},
                      {"s:累计交费：", "n:6000", "", "s:累计欠费：", "n:1500"}}));
    // FFFF0000 is opaque red with the alpha value first. The empty middle cell of the totals has
    // no colour, nor do the payments.
    EXPECT_EQ(book.colors[4], textsOf({"FFFF0000", "FFFF0000", "", "FFFF0000", "FFFF0000"}));
    EXPECT_EQ(book.colors[1], textsOf({"", "", "", "", ""}));
}

} // namespace
