/*
 * Checks how receipts for stored payments get their numbers and what the printed sheet says. The
 * first tests call receiptFor directly and read the shouju table. The later ones click the receipt
 * button in the payment entry window or in a student's payment detail, then look at, print or save
 * the preview that opens. Each of those hand-outs yields the text before, during and after output,
 * which the tests compare with the rows in shouju. Windows hold state between steps, so a payment
 * must be stored before its receipt is asked for, and the form pointer must be fetched again after
 * a new main window opens.
 */
#include "tests/payments/paymentschool.h"

#include "core/module1.h"
#include "core/school.h"
#include "payments/frmjf1.h"
#include "payments/frmjf2.h"
#include "payments/frmjf3.h"
#include "payments/paymentstore.h"
#include "platform/db/database.h"
#include "platform/report/preview.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtoolbar.h"
#include "shell/databasebackup.h"
#include "shell/databaserestore.h"
#include "shell/frmdenlu.h"
#include "shell/mdiform1.h"
#include "shell/savefile.h"
#include "students/form3.h"
#include "students/studentcommands.h"
#include "students/studentstore.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/previewdesk.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

using payments::store::receiptFor;

class Receipts : public PaymentSchool
{
};

// Asking again for a payment that has its number finds the row instead of adding one. The third
// call passes a date three days later, yet the table must still hold two rows, and receipt 1 must
// keep 2007-10-15, the day it was first given.
TEST_F(Receipts, NumbersAreGivenInOrderOncePerPayment)
{
    addPayment("2006001", "2007---2008年度第一学期", 2500, 0, "2007-10-15");
    addPayment("2006002", "2007---2008年度第一学期", 2000, 500, "2007-10-15");
    const QDate today(2007, 10, 15);
    const auto first = receiptFor(u8("2006001"), u8("2007---2008年度第一学期"), today);
    const auto second = receiptFor(u8("2006002"), u8("2007---2008年度第一学期"), today);
    const auto again = receiptFor(u8("2006001"), u8("2007---2008年度第一学期"), today.addDays(3));
    ASSERT_TRUE(first && second && again);
    EXPECT_EQ(first->number, 1);
    EXPECT_FALSE(first->reprint);
    EXPECT_EQ(second->number, 2);
    EXPECT_EQ(again->number, 1);
    EXPECT_TRUE(again->reprint);
    EXPECT_EQ(rows(db::Query("select 收据号, 学号, 日期 from shouju order by 收据号")),
              rowsOf({{"1", "2006001", "2007-10-15"}, {"2", "2006002", "2007-10-15"}}));
}

// The student and semester are well formed but no payment was added for them, so the result must
// be empty and no number may be used up.
TEST_F(Receipts, NoStoredPaymentGetsNoNumber)
{
    EXPECT_FALSE(receiptFor(u8("2006001"), u8("2007---2008年度第一学期"), QDate(2007, 10, 15)));
    EXPECT_EQ(count(QStringLiteral("shouju")), 0);
}

TEST_F(Receipts, RefusedWriteGivesNoNumberAndLeavesNothing)
{
    // The payment is stored first, so that the refused insert is the one reason left for an empty
    // result.
    addPayment("2006001", "2007---2008年度第一学期", 2500, 0, "2007-10-15");
    refuseStatements("before insert on shouju");
    EXPECT_FALSE(receiptFor(u8("2006001"), u8("2007---2008年度第一学期"), QDate(2007, 10, 15)));
    EXPECT_EQ(count(QStringLiteral("shouju")), 0);
}

// At the counter "打印收据" opens the receipt's preview; the operator looks, prints or saves it.
class ReceiptDesk : public Receipts
{
protected:
    // What one click on the button led to. The texts stay empty when no preview opened, and
    // printed also stays empty when nothing was output.
    struct Handed
    {
        bool opened = false;
        QString shown;   // the preview as it opened
        QString printed; // the pages that went out, as the printer or the file has them
        QString after;   // the preview once they went out
    };
    enum class Output { None, Printer, Pdf };

    // Clicks the button; in the preview that opens, the output the operator chooses.
    Handed handOut(QPushButton *button, Output output)
    {
        Handed handed;
        // The counter goes up before it is used, so the first hand-out of a test gets
        // receipt1.pdf, the second receipt2.pdf, and so on. A hand-out that outputs nothing uses
        // up a name too. NumberThatCannotBeWrittenPrintsNothing relies on this when it looks for
        // receipt1.pdf.
        const QString path = dir() + QStringLiteral("/receipt%1.pdf").arg(++outputs);
        // The first callable triggers the preview and the second works on it while it is open. The
        // result tells whether a preview opened at all, so a click answered by a warning gives
        // false and leaves the second callable unused.
        handed.opened = previewdesk::whileOpen([button] { op::click(button); },
                                               [&](report::PreviewDialog &preview) {
                                                   // Read before any output, because printing or saving
                                                   // gives the receipt its number and so changes the
                                                   // document's text.
                                                   handed.shown = preview.document().plainText();
                                                   EXPECT_EQ(preview.document().pageCount(), 1);
                                                   if (output == Output::Printer)
                                                       handed.printed =
                                                           previewdesk::printToFile(preview, path);
                                                   else if (output == Output::Pdf)
                                                       handed.printed = previewdesk::saveAsPdf(preview, path);
                                                   // Read from the same open preview, to show whether
                                                   // it took over the number that the output was given.
                                                   handed.after = preview.document().plainText();
                                               });
        return handed;
    }
    Rows receiptBook() { return rows(db::Query("select 收据号, 学号, 学期 from shouju order by 收据号")); }

    int outputs = 0;
};

class ReceiptAtEntry : public ReceiptDesk
{
protected:
    void SetUp() override
    {
        ReceiptDesk::SetUp();
        // An earlier semester with 200 still owing makes the total debt differ from the debt of
        // the payment under test. Without it both amounts would be equal, and the check that each
        // amount appears exactly twice on the sheet would count four.
        addPayment("2006001", "2006---2007年度第二学期", 2300, 200, "2007-03-01");
        openEntry();
    }
    void openEntry()
    {
        // Choosing the command opens the entry window, which is then looked up by its type. A test
        // that opens another main window must call this again before using pay or handOut, as both
        // go through form.
        main->choose(QStringLiteral("jiaofeiadd"));
        form = ui::ScreenRegistry::find<Frmjf1>();
        ASSERT_NE(form, nullptr);
    }
    // Enters a payment as the operator would: the student number and Return in Combo4, the amount
    // in Text1[1], then Command1 to save. The old content of the amount field is selected first so
    // that the typed digits replace it and are not added to it.
    void pay(const char *number, const char *paid)
    {
        op::retype(form->Combo4->lineEdit(), QString::fromLatin1(number));
        QTest::keyClick(form->Combo4, Qt::Key_Return);
        form->Text1[1]->setFocus();
        form->Text1[1]->selectAll();
        QTest::keyClicks(form->Text1[1], QString::fromLatin1(paid));
        op::click(form->Command1);
    }
    // This overload hides the one in the base class, so the call has to name ReceiptDesk.
    Handed handOut(Output output) { return ReceiptDesk::handOut(form->Command3, output); }
    // The command runs for the operator, in a main window of that operator's.
    void asOperator(const char *user, const std::function<void()> &command)
    {
        // The user is set before the main window is created, so the window opens for that user.
        // Nothing is put back afterwards: a test that goes on as the cashier must set curuser,
        // open a main window and call openEntry again.
        Module1::curuser = QString::fromUtf8(user);
        openMainWindow(QSize(1200, 800));
        command();
    }
    static void closeLoginWindow()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<Frmdenlu *>(window))
                window->close();
    }
    Frmjf1 *form = nullptr;
};

TEST_F(ReceiptAtEntry, PrintsThePaymentJustSavedAsTheOfficeHandsItOut)
{
    ScriptedMessages noMessage;
    // Before a payment is saved there is nothing to print, so the button must be disabled; saving
    // enables it.
    EXPECT_FALSE(form->Command3->isEnabled());
    pay("2006001", "1234.56");
    ASSERT_TRUE(form->Command3->isEnabled());
    // With 2,500 due and 1,234.56 paid, this payment leaves 1,265.44 owing. The 200 from the
    // earlier semester brings the total to 1,465.44.
    const Handed handed = handOut(Output::Printer);
    ASSERT_TRUE(handed.opened);
    // Both copies on the sheet, each whole.
    for (const char *expected : {"Quorvane收费收据",
                                 "收据号：",
                                 "No. 00000001",
                                 "交费日期：",
                                 "2007年10月15日",
                                 "交款人：",
                                 "张伟（2006001）",
                                 "班级：",
                                 "计算机1班",
                                 "学期：",
                                 "2007---2008年度第一学期",
                                 "收费项目：",
                                 "学费",
                                 "人民币（大写）：",
                                 "壹仟贰佰叁拾肆圆伍角陆分",
                                 "￥1,234.56",
                                 "本学期应交：",
                                 "￥2,500.00",
                                 "本次欠费：",
                                 "￥1,265.44",
                                 "累计欠费：",
                                 "￥1,465.44",
                                 "收款人：",
                                 "cashier",
                                 "经办人签字：",
                                 "收款单位（盖章）："})
        EXPECT_EQ(handed.printed.count(u8(expected)), 2) << expected << "\n" << handed.printed.toStdString();
    // The two copies differ in their label, one being the stub and the other the payer's, so these
    // texts are checked apart from those expected twice.
    EXPECT_TRUE(handed.printed.contains(u8("存根")));
    EXPECT_TRUE(handed.printed.contains(u8("交款人联")));
    EXPECT_FALSE(handed.printed.contains(u8("补打")));
    // Back at the window, the queue goes on with the next student.
    EXPECT_EQ(form->focusWidget(), form->Combo4);
}

// Looking takes no number; the first print takes the next one; every later print is 补打 with it.
TEST_F(ReceiptAtEntry, NumberIsTakenAtTheFirstPrintAndKeptByReprints)
{
    ScriptedMessages noMessage;
    pay("2006002", "2500");
    // The preview is opened and closed without output. It must show the placeholder in place of a
    // number, and the book must stay empty.
    const Handed looked = handOut(Output::None);
    ASSERT_TRUE(looked.opened);
    EXPECT_TRUE(looked.shown.contains(u8("（打印时编号）"))) << looked.shown.toStdString();
    EXPECT_FALSE(looked.shown.contains(u8("No.")));
    EXPECT_EQ(receiptBook(), Rows{});

    const Handed first = handOut(Output::Printer);
    EXPECT_TRUE(first.shown.contains(u8("（打印时编号）")));
    EXPECT_TRUE(first.printed.contains(u8("No. 00000001"))) << first.printed.toStdString();
    EXPECT_FALSE(first.printed.contains(u8("补打")));
    // The open preview swaps its placeholder for the number once the page has gone out.
    EXPECT_TRUE(first.after.contains(u8("No. 00000001")));
    EXPECT_EQ(receiptBook(), rowsOf({{"1", "2006002", "2007---2008年度第一学期"}}));

    // For a payment that already has a number, the new preview shows it and the reprint mark from
    // the start, so the text on screen and the printed text are held to the same checks.
    const Handed again = handOut(Output::Printer);
    for (const QString &text : {again.shown, again.printed}) {
        EXPECT_TRUE(text.contains(u8("No. 00000001"))) << text.toStdString();
        EXPECT_TRUE(text.contains(u8("补打")));
        EXPECT_TRUE(text.contains(u8("贰仟伍佰圆整")));
    }
    EXPECT_EQ(receiptBook(), rowsOf({{"1", "2006002", "2007---2008年度第一学期"}}));

    // Saved as a PDF, the next payment's receipt takes the next number.
    pay("2006003", "2500");
    const Handed saved = handOut(Output::Pdf);
    EXPECT_TRUE(saved.printed.contains(u8("No. 00000002"))) << saved.printed.toStdString();
    EXPECT_TRUE(saved.printed.contains(u8("李娜（2006003）")));
    EXPECT_FALSE(saved.printed.contains(u8("补打")));
    // Four previews and three outputs for two payments leave two rows: neither looking nor
    // reprinting adds one.
    EXPECT_EQ(count(QStringLiteral("shouju")), 2);
}

// Two prints from one preview are two pieces of paper: the second is a reprint.
TEST_F(ReceiptAtEntry, SecondOutputFromOnePreviewIsAReprint)
{
    ScriptedMessages noMessage;
    pay("2006002", "2500");
    QStringList printed;
    // handOut makes one output per preview, so this test drives the preview itself.
    previewdesk::whileOpen([this] { op::click(form->Command3); },
                           [&](report::PreviewDialog &preview) {
                               // Operands of << are evaluated from left to right since C++17, so
                               // the print happens before the save. The checks on printed[0] and
                               // printed[1] depend on that order.
                               printed << previewdesk::printToFile(preview, dir() + QStringLiteral("/a.pdf"))
                                       << previewdesk::saveAsPdf(preview, dir() + QStringLiteral("/b.pdf"));
                           });
    ASSERT_EQ(printed.size(), 2);
    EXPECT_FALSE(printed[0].contains(u8("补打")));
    EXPECT_TRUE(printed[1].contains(u8("补打")));
    for (const QString &text : printed)
        EXPECT_TRUE(text.contains(u8("No. 00000001"))) << text.toStdString();
    EXPECT_EQ(count(QStringLiteral("shouju")), 1);
}

// A number that cannot be written is told, and nothing goes out: no paper without its number.
TEST_F(ReceiptAtEntry, NumberThatCannotBeWrittenPrintsNothing)
{
    pay("2006002", "2500");
    // Refused only after the payment is saved, so the payment exists and the failure comes from
    // writing the number alone.
    refuseStatements("before insert on shouju");
    ScriptedMessages messages;
    messages.expectWarning(u8("无法打印收据：没有该学生本学期的交费记录，或收据号无法记下。"));
    const Handed handed = handOut(Output::Pdf);
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(handed.printed.isEmpty()) << handed.printed.toStdString();
    // This is the path handOut gives to the first output of a test. The refusal must come before
    // the file is created, not leave an empty one behind.
    EXPECT_FALSE(QFile::exists(dir() + QStringLiteral("/receipt1.pdf")));
    EXPECT_TRUE(handed.after.contains(u8("（打印时编号）")));
    EXPECT_EQ(count(QStringLiteral("shouju")), 0);
}

// A student deleted after paying, and registered again under the same number: paying the semester
// again at the counter gives a receipt of its own, not the old one reprinted.
TEST_F(ReceiptAtEntry, PaymentEnteredAgainAfterItsPaymentWentPrintsANewReceipt)
{
    ScriptedMessages noMessage;
    pay("2006002", "2500");
    ASSERT_TRUE(handOut(Output::Printer).printed.contains(u8("No. 00000001")));
    ASSERT_TRUE(students::store::deleteStudent(u8("2006002")));
    addStudent("2006002", "王芳", "计算机1班");
    // An amount other than the first 2,500 lets the checks tell the new payment's receipt from the
    // old one.
    pay("2006002", "2400");
    const Handed handed = handOut(Output::Printer);
    // The placeholder shows that the new payment is not matched with the old receipt, although
    // student number and semester are the same.
    EXPECT_TRUE(handed.shown.contains(u8("（打印时编号）")));
    for (const char *expected : {"No. 00000002", "王芳（2006002）", "￥2,400.00", "贰仟肆佰圆整"})
        EXPECT_TRUE(handed.printed.contains(u8(expected))) << expected << "\n"
                                                           << handed.printed.toStdString();
    EXPECT_FALSE(handed.printed.contains(u8("No. 00000001")));
    EXPECT_FALSE(handed.printed.contains(u8("补打")));
}

// A database the program could not upgrade when it started (another program held the file's lock)
// has no void mark on its receipts yet: the counter prints and reprints them as it did before.
TEST_F(ReceiptAtEntry, ReceiptsWithoutTheVoidMarkArePrintedAndReprinted)
{
    // The column goes before the first payment is made, so both the first print and the reprint
    // have to work on a table without it.
    execute(db::Query("alter table shouju drop column 作废"));
    ASSERT_TRUE(db::Database::shared().setSchemaVersion(3));
    ScriptedMessages noMessage;
    pay("2006002", "2500");
    const Handed first = handOut(Output::Printer);
    const Handed again = handOut(Output::Printer);
    for (const QString &receipt : {first.printed, again.printed})
        EXPECT_TRUE(receipt.contains(u8("No. 00000001"))) << receipt.toStdString();
    EXPECT_FALSE(first.printed.contains(u8("补打")));
    EXPECT_TRUE(again.printed.contains(u8("补打")));
}

// The life of the numbers at the counter, as the operators go through it: looked at, printed,
// reprinted, the payment deleted, the data backed up, a receipt printed after the backup, the backup
// restored; every receipt then has a number never handed out before.
TEST_F(ReceiptAtEntry, NumbersNeverRepeatAcrossADeletionABackupAndARestore)
{
    if (runsOnServer())
        GTEST_SKIP() << "a backup restored in place of the database file";
    // The commands are registered before asOperator opens the windows from which they are chosen.
    databasebackup::defineCommands();
    databaserestore::defineCommands();
    students::defineCommands();
    QStringList told;
    // Every message is recorded and answered with Ok, which also confirms the questions before the
    // deletion and the restore. The texts are checked later, since this handler accepts any
    // message. The list is declared before the scope because the handler holds a reference to it.
    const msg::HandlerScope anyMessage([&told](const msg::Message &message) {
        told << message.text;
        return msg::Answer::Ok;
    });
    pay("2006002", "2500");
    EXPECT_TRUE(handOut(Output::None).shown.contains(u8("（打印时编号）")));
    EXPECT_TRUE(handOut(Output::Printer).printed.contains(u8("No. 00000001")));
    const Handed reprint = handOut(Output::Printer);
    EXPECT_TRUE(reprint.printed.contains(u8("No. 00000001")));
    EXPECT_TRUE(reprint.printed.contains(u8("补打")));
    // The student leaves in the student browser, the payment with them.
    asOperator("Admin", [&] {
        main->choose(QStringLiteral("liulan"));
        auto *browser = ui::ScreenRegistry::find<Form3>();
        ASSERT_NE(browser, nullptr);
        doubleClickNode(browser->TreeView1, "计算机1班");
        clickCell(browser->MSF1, 2, 1);
        // Makes sure the clicked row is the intended student before the delete button is pressed.
        // A failed ASSERT inside the lambda leaves only the lambda, so the checks after asOperator
        // are needed to stop the test if the deletion did not happen.
        ASSERT_EQ(browser->MSF1->text(2, 1), u8("2006002"));
        op::click(browser->Toolbar1->button(QStringLiteral("del")));
    });
    ASSERT_TRUE(told.contains(
        u8("确定要删除学号为 2006002 的记录吗？\n\r该操作会导致该学生交费记录和成绩记录的丢失！确定吗？")))
        << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(payments("2006002"), Rows{});

    const QString backup = dir() + QStringLiteral("/xs_备份.mdb");
    asOperator("Admin", [&] {
        // Answers the file choice with the backup path. The scope lasts as long as the lambda, so
        // the restore further down sets up its own.
        savefile::ChooserScope chooser([&backup](const QString &) { return backup; });
        main->choose(QStringLiteral("beifen"));
    });
    ASSERT_TRUE(QFile::exists(backup));
    Module1::curuser = QStringLiteral("cashier");
    openMainWindow(QSize(1200, 800));
    openEntry();
    pay("2006003", "2500");
    // This receipt is printed after the backup, so the backup knows number 1 only. Counting on
    // from the restored rows alone would give 2 a second time, while the test expects 3.
    EXPECT_TRUE(handOut(Output::Printer).printed.contains(u8("No. 00000002")));

    asOperator("Admin", [&] {
        savefile::ChooserScope chooser([&backup](const QString &) { return backup; });
        main->choose(QStringLiteral("huifu"));
        op::settle();
    });
    // Stops here unless the message of a completed restore was shown, as the numbers below would
    // prove nothing without one. On failure all recorded messages are printed.
    ASSERT_TRUE(std::any_of(told.begin(), told.end(), [](const QString &text) {
        return text.startsWith(u8("数据库已从"));
    })) << told.join(QLatin1Char('\n')).toStdString();
    // Any login window still open after the restore is closed before the cashier's main window
    // opens.
    closeLoginWindow();
    Module1::curuser = QStringLiteral("cashier");
    openMainWindow(QSize(1200, 800));
    openEntry();
    // The backup's data: 2006003 has not paid; 2006002 is not registered.
    addStudent("2006002", "王芳", "计算机1班");
    pay("2006002", "2400");
    const Handed afterRestore = handOut(Output::Printer);
    EXPECT_TRUE(afterRestore.printed.contains(u8("No. 00000003"))) << afterRestore.printed.toStdString();
    EXPECT_FALSE(afterRestore.printed.contains(u8("补打")));
    pay("2006003", "2500");
    EXPECT_TRUE(handOut(Output::Printer).printed.contains(u8("No. 00000004")));
    // Receipts 1 and 2 belong to payments the restored data does not have, so 3 and 4 alone may
    // stand. The filter leaves open whether 2 is absent or marked void.
    EXPECT_EQ(rows(db::Query("select 收据号 from shouju where 作废 is null order by 收据号")),
              rowsOf({{"3"}, {"4"}}));
}

// The office keeps no stub on paper: the payer's copy alone on an A5 sheet.
TEST_F(ReceiptAtEntry, OneCopyOnA5WhenTheSchoolSaysSo)
{
    ASSERT_TRUE(school::change({u8("某某职业技术学校"), {}, school::ReceiptPaper::OneOnA5}));
    ScriptedMessages noMessage;
    pay("2006002", "2500");
    QSizeF paper;
    const QString path = dir() + QStringLiteral("/a5.pdf");
    QString printed;
    previewdesk::whileOpen([this] { op::click(form->Command3); },
                           [&](report::PreviewDialog &preview) {
                               paper = preview.document().paperSize();
                               printed = previewdesk::printToFile(preview, path);
                           });
    // The size is in points of 1/72 inch. A5 lying on its side is 210 by 148 mm, and 210 / 25.4 *
    // 72 gives 595.3, 148 / 25.4 * 72 gives 419.5.
    EXPECT_NEAR(paper.width(), 595.3, 0.5);
    EXPECT_NEAR(paper.height(), 419.5, 0.5);
    // The title is the school's name followed by 收费收据. Finding it once shows that a single copy is
    // on the sheet.
    EXPECT_EQ(printed.count(u8("某某职业技术学校收费收据")), 1) << printed.toStdString();
    EXPECT_FALSE(printed.contains(u8("存根")));
    EXPECT_TRUE(printed.contains(u8("No. 00000001")));
}

// From the detail of a student's stored payments.
class ReceiptFromDetail : public ReceiptDesk
{
protected:
    void SetUp() override
    {
        ReceiptDesk::SetUp();
        // Both payments are stored before the browser opens. Their debts of 500 and 1,495 add up
        // to the total of 1,995 that the receipt must show.
        addPayment("2006001", "2006---2007年度第一学期", 2000, 500, "2006-09-05");
        addPayment("2006001", "2007---2008年度第一学期", 1005, 1495, "2007-09-03", "Admin");
        main->choose(QStringLiteral("jiaofeibrowse"));
        auto *browser = ui::ScreenRegistry::find<frmjf2>();
        doubleClickNode(browser->TreeView1, "计算机1班");
        browser->MSF1->setRow(1);
        // The detail is built from the browser's grid, whose current row picks the student, so the
        // class is opened and row 1 selected first.
        detail = new Frmjf3(browser->MSF1, browser);
        detail->show();
        QApplication::setActiveWindow(detail.data());
    }
    void TearDown() override
    {
        // The detail goes before the base class takes down the rest. The QPointer turns null if
        // the window was already destroyed, and deleting null does nothing.
        delete detail.data();
        ReceiptDesk::TearDown();
    }
    QPointer<Frmjf3> detail;
};

TEST_F(ReceiptFromDetail, PrintsTheCurrentRowsPaymentUnderTheSchoolsName)
{
    ASSERT_TRUE(school::change({u8("某某职业技术学校"), {}}));
    ScriptedMessages noMessage;
    // Row 2 is the later payment: 1,005 paid and 1,495 owing make the 2,500 due. In words, the two
    // zeros inside 1005 become a single 零. The name expected on the receipt is the operator stored
    // with that payment.
    clickCell(detail->MSF1, 2, 1);
    const Handed handed = handOut(detail->Command1, Output::Printer);
    for (const char *expected :
         {"某某职业技术学校收费收据", "No. 00000001", "2007---2008年度第一学期", "￥2,500.00", "￥1,005.00",
          "壹仟零伍圆整", "￥1,495.00", "￥1,995.00", "Admin"})
        EXPECT_TRUE(handed.printed.contains(u8(expected))) << expected << "\n"
                                                           << handed.printed.toStdString();
    // Only the chosen row's semester gets a receipt, although the detail lists two payments.
    EXPECT_EQ(rows(db::Query("select 学期 from shouju")), rowsOf({{"2007---2008年度第一学期"}}));
}

TEST_F(ReceiptFromDetail, RowThatIsNoPaymentIsTold)
{
    ScriptedMessages messages;
    messages.expectWarning(u8("请先选择一条交费记录！"));
    // The last row of the grid is not a payment. Clicking the button there must bring the warning,
    // open no preview and use up no number.
    detail->MSF1->setRow(detail->MSF1->rows() - 1);
    EXPECT_FALSE(handOut(detail->Command1, Output::None).opened);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(count(QStringLiteral("shouju")), 0);
}

} // namespace
