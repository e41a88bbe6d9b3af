#include "tests/payments/paymentschool.h"

#include "core/module1.h"
#include "core/school.h"
#include "payments/frmjf1.h"
#include "payments/frmjf2.h"
#include "payments/frmjf3.h"
#include "payments/paymentstore.h"
#include "platform/db/database.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "reports/printing.h"
#include "shell/mdiform1.h"
#include "students/studentstore.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using payments::store::receiptFor;

// The receipts a test prints, as the preview would show them.
class Receipts : public PaymentSchool
{
protected:
    QStringList printed;
    reports::PreviewScope preview{[this](const report::Document &document) {
        EXPECT_EQ(document.pageCount(), 1);
        printed << document.plainText();
    }};
};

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

TEST_F(Receipts, NoStoredPaymentGetsNoNumber)
{
    EXPECT_FALSE(receiptFor(u8("2006001"), u8("2007---2008年度第一学期"), QDate(2007, 10, 15)));
    EXPECT_EQ(count(QStringLiteral("shouju")), 0);
}

TEST_F(Receipts, RefusedWriteGivesNoNumberAndLeavesNothing)
{
    addPayment("2006001", "2007---2008年度第一学期", 2500, 0, "2007-10-15");
    refuseStatements("before insert on shouju");
    EXPECT_FALSE(receiptFor(u8("2006001"), u8("2007---2008年度第一学期"), QDate(2007, 10, 15)));
    EXPECT_EQ(count(QStringLiteral("shouju")), 0);
}

// At the counter: the payment saved, then "打印收据".
class ReceiptAtEntry : public Receipts
{
protected:
    void SetUp() override
    {
        Receipts::SetUp();
        addPayment("2006001", "2006---2007年度第二学期", 2300, 200, "2007-03-01");
        main->choose(QStringLiteral("jiaofeiadd"));
        form = ui::ScreenRegistry::find<Frmjf1>();
        ASSERT_NE(form, nullptr);
    }
    void pay(const char *number, const char *paid)
    {
        op::retype(form->Combo4->lineEdit(), QString::fromLatin1(number));
        QTest::keyClick(form->Combo4, Qt::Key_Return);
        form->Text1[1]->setFocus();
        form->Text1[1]->selectAll();
        QTest::keyClicks(form->Text1[1], QString::fromLatin1(paid));
        op::click(form->Command1);
    }
    Frmjf1 *form = nullptr;
};

TEST_F(ReceiptAtEntry, PrintsThePaymentJustSavedWithItsAmountInCapitals)
{
    ScriptedMessages noMessage;
    EXPECT_FALSE(form->Command3->isEnabled());
    pay("2006001", "1234.56");
    ASSERT_TRUE(form->Command3->isEnabled());
    op::click(form->Command3);
    ASSERT_EQ(printed.size(), 1);
    const QString receipt = printed.first();
    for (const char *expected :
         {"Quorvane", "收据号：", "No. 00000001", "交费日期：", "2007/10/15", "2006001", "张伟", "计算机1班",
          "2007---2008年度第一学期", "2500.00 元", "1234.56 元", "壹仟贰佰叁拾肆圆伍角陆分", "1265.44 元",
          "1465.44 元", "cashier"})
        EXPECT_TRUE(receipt.contains(u8(expected))) << expected << "\n" << receipt.toStdString();
    EXPECT_FALSE(receipt.contains(u8("补打")));
    EXPECT_EQ(QApplication::focusWidget(), form->Combo4);
}

TEST_F(ReceiptAtEntry, SecondPrintIsAReprintWithTheSameNumber)
{
    ScriptedMessages noMessage;
    pay("2006002", "2500");
    op::click(form->Command3);
    op::click(form->Command3);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_FALSE(printed[0].contains(u8("补打")));
    EXPECT_TRUE(printed[1].contains(u8("补打")));
    for (const QString &receipt : printed) {
        EXPECT_TRUE(receipt.contains(u8("No. 00000001")));
        EXPECT_TRUE(receipt.contains(u8("贰仟伍佰圆整")));
    }
    // The next payment has the next number.
    pay("2006003", "2500");
    op::click(form->Command3);
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[2].contains(u8("No. 00000002")));
    EXPECT_TRUE(printed[2].contains(u8("李娜")));
}

// A student deleted after paying, and registered again under the same number: paying the semester
// again at the counter gives a receipt of its own, not the old one reprinted.
TEST_F(ReceiptAtEntry, PaymentEnteredAgainAfterItsPaymentWentPrintsANewReceipt)
{
    ScriptedMessages noMessage;
    pay("2006002", "2500");
    op::click(form->Command3);
    ASSERT_EQ(printed.size(), 1);
    ASSERT_TRUE(printed[0].contains(u8("No. 00000001")));
    ASSERT_TRUE(students::store::deleteStudent(u8("2006002")));
    addStudent("2006002", "王芳", "计算机1班");
    pay("2006002", "2400");
    op::click(form->Command3);
    ASSERT_EQ(printed.size(), 2);
    for (const char *expected : {"No. 00000002", "王芳", "2400.00 元", "贰仟肆佰圆整"})
        EXPECT_TRUE(printed[1].contains(u8(expected))) << expected << "\n" << printed[1].toStdString();
    EXPECT_FALSE(printed[1].contains(u8("No. 00000001")));
    EXPECT_FALSE(printed[1].contains(u8("补打")));
}

// A database the program could not upgrade when it started (another program held the file's lock)
// has no void mark on its receipts yet: the counter prints and reprints them as it did before.
TEST_F(ReceiptAtEntry, ReceiptsWithoutTheVoidMarkArePrintedAndReprinted)
{
    execute(db::Query("alter table shouju drop column 作废"));
    ASSERT_TRUE(db::Database::shared().setSchemaVersion(3));
    ScriptedMessages noMessage;
    pay("2006002", "2500");
    op::click(form->Command3);
    op::click(form->Command3);
    ASSERT_EQ(printed.size(), 2);
    for (const QString &receipt : printed)
        EXPECT_TRUE(receipt.contains(u8("No. 00000001"))) << receipt.toStdString();
    EXPECT_FALSE(printed[0].contains(u8("补打")));
    EXPECT_TRUE(printed[1].contains(u8("补打")));
}

// From the detail of a student's stored payments.
class ReceiptFromDetail : public Receipts
{
protected:
    void SetUp() override
    {
        Receipts::SetUp();
        addPayment("2006001", "2006---2007年度第一学期", 2000, 500, "2006-09-05");
        addPayment("2006001", "2007---2008年度第一学期", 1005, 1495, "2007-09-03", "Admin");
        main->choose(QStringLiteral("jiaofeibrowse"));
        auto *browser = ui::ScreenRegistry::find<frmjf2>();
        doubleClickNode(browser->TreeView1, "计算机1班");
        browser->MSF1->setRow(1);
        detail = new Frmjf3(browser->MSF1, browser);
        detail->show();
        QApplication::setActiveWindow(detail.data());
    }
    void TearDown() override
    {
        delete detail.data();
        Receipts::TearDown();
    }
    QPointer<Frmjf3> detail;
};

TEST_F(ReceiptFromDetail, PrintsTheCurrentRowsPaymentUnderTheSchoolsName)
{
    ASSERT_TRUE(school::change({u8("某某职业技术学校"), {}}));
    ScriptedMessages noMessage;
    clickCell(detail->MSF1, 2, 1);
    op::click(detail->Command1);
    ASSERT_EQ(printed.size(), 1);
    for (const char *expected :
         {"某某职业技术学校收费收据", "No. 00000001", "2007---2008年度第一学期", "2500.00 元", "1005.00 元",
          "壹仟零伍圆整", "1495.00 元", "1995.00 元", "Admin"})
        EXPECT_TRUE(printed[0].contains(u8(expected))) << expected << "\n" << printed[0].toStdString();
    EXPECT_EQ(rows(db::Query("select 学期 from shouju")), rowsOf({{"2007---2008年度第一学期"}}));
}

TEST_F(ReceiptFromDetail, RowThatIsNoPaymentIsTold)
{
    ScriptedMessages messages;
    messages.expectWarning(u8("请先选择一条交费记录！"));
    detail->MSF1->setRow(detail->MSF1->rows() - 1);
    op::click(detail->Command1);
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(count(QStringLiteral("shouju")), 0);
}

} // namespace
