/*
 * Exercises the payment browser through the main window. A test stores payments, opens the screen
 * by its menu command, double-clicks a node of the class tree and compares the grid as text.
 * Payments go in before the class is double-clicked, since that is when the grid is filled from
 * them. The fixture keeps the opened screen in form, which its helpers and the tests share, so
 * open() or showClass() has to run before anything reads the grid.
 */
#include "tests/payments/paymentschool.h"

#include "payments/frmjf2.h"
#include "payments/frmjf3.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "shell/mdiform1.h"
#include "tests/support/messages.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

class PaymentBrowser : public PaymentSchool
{
protected:
    frmjf2 *open()
    {
        main->choose(QStringLiteral("jiaofeibrowse"));
        form = ui::ScreenRegistry::find<frmjf2>();
        return form;
    }
    frmjf2 *showClass(const char *className)
    {
        open();
        doubleClickNode(form->TreeView1, className);
        return form;
    }
    // Column col of every payment row.
    QStringList shown(int col) const
    {
        QStringList texts;
        // Row 0 is the header, and the first row without a number ends the payments, so the empty
        // filler rows are left out and a cleared grid gives an empty list.
        for (int row = 1; row < form->MSF1->rows() && !form->MSF1->text(row, 1).isEmpty(); ++row)
            texts << form->MSF1->text(row, col);
        return texts;
    }

    // Null until open() has looked the screen up; shown() uses it without a check.
    frmjf2 *form = nullptr;
};

TEST_F(PaymentBrowser, OpensWithTheHeaderAndACollapsedTreeInItsFrames)
{
    open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u8("交费浏览"));
    EXPECT_EQ(rowTexts(form->MSF1, 0),
              QStringList({u8("学号"), u8("姓名"), u8("班级"), u8("学期"), u8("本次交费(元)"),
                           u8("本次欠费(元)"), u8("累计欠费(元)"), u8("日期"), u8("操作员")}));
    // colAlignment also carries the vertical part, so the mask leaves only the side that is
    // compared.
    EXPECT_EQ(form->MSF1->colAlignment(4) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(form->MSF1->colAlignment(5) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(form->TreeView1->topLevelItemCount(), 1);
    EXPECT_FALSE(form->TreeView1->topLevelItem(0)->isExpanded());
    QStringList frames;
    for (const QGroupBox *frame : form->findChildren<QGroupBox *>())
        frames << frame->title();
    EXPECT_TRUE(frames.contains(u8("班级")) && frames.contains(u8("交费浏览")))
        << frames.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
              u8("双击数据即可得到该学生对应的详细交费情况列表"));
}

TEST_F(PaymentBrowser, ShowsTheLatestSchoolYearsSecondTermAboveNineteenEmptyRows)
{
    addPayment("2006002", "2006---2007年度第一学期", 2500, 0, "2006-09-05");
    addPayment("2006002", "2006---2007年度第二学期", 2000, 400, "2007-03-02");
    addPayment("2006001", "2006---2007年度第二学期", 2400, 0, "2007-03-01", "cashier");
    showClass("计算机1班");
    EXPECT_EQ(form->maxx, u8("2006---2007年度第二学期"));
    EXPECT_EQ(form->classtxt, u8("计算机1班"));
    // 22 rows are the header, two payments and nineteen empty rows.
    EXPECT_EQ(form->MSF1->rows(), 22);
    EXPECT_EQ(rowTexts(form->MSF1, 1),
              QStringList({u8("2006001"), u8("张伟"), u8("计算机1班"), u8("2006---2007年度第二学期"),
                           u8("￥2400.00"), u8("￥0.00"), u8("￥0.00"), u8("2007/3/1"), u8("cashier")}));
    // The first-term payment of 2006002 has no row of its own. The total counts it all the same: 0
    // + 400 = 400.
    EXPECT_EQ(rowTexts(form->MSF1, 2),
              QStringList({u8("2006002"), u8("王芳"), u8("计算机1班"), u8("2006---2007年度第二学期"),
                           u8("￥2000.00"), u8("￥400.00"), u8("￥400.00"), u8("2007/3/2"), u8("Admin")}));
    EXPECT_TRUE(rowTexts(form->MSF1, 3).join(QString()).isEmpty());
}

TEST_F(PaymentBrowser, WithoutSecondTermPaymentsTheLatestYearsFirstTermIsShown)
{
    addPayment("2006002", "2006---2007年度第二学期", 2000, 400, "2007-03-02");
    addPayment("2006003", "2007---2008年度第一学期", 2500, 0, "2007-09-03");
    showClass("计算机1班");
    // The year weighs more than the term: the first term of 2007 wins over the second term of
    // 2006, and 2006002, who paid only in the latter, drops out of the list.
    EXPECT_EQ(form->maxx, u8("2007---2008年度第一学期"));
    EXPECT_EQ(shown(1), QStringList({u8("2006003")}));
}

TEST_F(PaymentBrowser, AStudentWhoPaidOnlyEarlierHasNoRowAndTotalsAreEachStudentsOwn)
{
    addPayment("2006001", "2006---2007年度第一学期", 2000, 500, "2006-09-05");
    addPayment("2006001", "2007---2008年度第一学期", 2300, 200, "2007-09-04");
    addPayment("2006002", "2006---2007年度第一学期", 2400, 100, "2006-09-05");
    addPayment("2006003", "2007---2008年度第一学期", 2600, -100, "2007-09-03");
    showClass("计算机1班");
    EXPECT_EQ(shown(1), QStringList({u8("2006001"), u8("2006003")}));
    // Only payments of the shown term have a row, so 2006002 with a debt of 100 from the year
    // before is missing.
    EXPECT_EQ(shown(6), QStringList({u8("￥200.00"), u8("-￥100.00")}));
    // The total adds up the student's terms, 500 + 200 = 700 for 2006001. A negative total has its
    // minus after the currency sign, while the term's own debt in column 6 has it in front.
    EXPECT_EQ(shown(7), QStringList({u8("￥700.00"), u8("￥-100.00")}));
}

TEST_F(PaymentBrowser, AGradeNodeOrAClassWithoutPaymentsClearsTheGridHeaderIncluded)
{
    addPayment("2006001", "2007---2008年度第一学期", 2300, 200, "2007-09-04");
    showClass("计算机1班");
    ASSERT_EQ(shown(1), QStringList({u8("2006001")}));
    doubleClickNode(form->TreeView1, "2006级");
    EXPECT_EQ(form->MSF1->text(0, 1), QString());
    EXPECT_EQ(form->MSF1->text(1, 1), QString());
    // Fills the grid again, so that the empty header below is the work of the class without
    // payments and not left over from the grade node.
    doubleClickNode(form->TreeView1, "计算机1班");
    doubleClickNode(form->TreeView1, "造价1班");
    EXPECT_EQ(form->MSF1->text(0, 1), QString());
    // A class without payments leaves maxx as the last class with payments left it.
    EXPECT_EQ(form->maxx, u8("2007---2008年度第一学期"));
}

TEST_F(PaymentBrowser, ADoubleClickOnAnEmptyRowIsTold)
{
    addPayment("2006001", "2007---2008年度第一学期", 2300, 200, "2007-09-04");
    showClass("计算机1班");
    ScriptedMessages messages;
    messages.expectWarning(u8("无当前选择记录！"));
    // One payment fills row 1 only, so row 3 is one of the empty rows.
    doubleClickCell(form->MSF1, 3, 2);
}

TEST_F(PaymentBrowser, ADoubleClickOnAPaymentOpensTheStudentsDetailModally)
{
    addPayment("2006003", "2007---2008年度第一学期", 2300, 200, "2007-09-04");
    showClass("计算机1班");
    QString number;
    bool modal = false;
    // The double-click does not return while the detail runs modally. The timer is therefore
    // queued beforehand and fires inside the detail's event loop, where it reads the window and
    // ends it with reject(). The captured locals outlive it because the test is still waiting in
    // doubleClickCell.
    QTimer::singleShot(0, form, [&] {
        auto *detail = qobject_cast<Frmjf3 *>(QApplication::activeModalWidget());
        if (!detail)
            return;
        modal = detail->isModal();
        number = detail->Text1[0]->text();
        detail->reject();
    });
    doubleClickCell(form->MSF1, 1, 3);
    EXPECT_TRUE(modal);
    EXPECT_EQ(number, u8("2006003"));
}

} // namespace
