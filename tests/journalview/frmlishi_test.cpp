/*
 * Tests the window that shows one student's history, from the student browser and from the payment
 * detail, on screen and in print. StudentHistory writes twelve journal lines in which a number
 * passes from one student to another and one line touches several students. The tests open the
 * window for a grid row and compare the times, details and printed text with the lines that belong
 * to that student. Lines are recognised by their times, so each one written in SetUp needs a time
 * of its own.
 */
#include "tests/journalview/journallines.h"

#include "core/module1.h"
#include "journalview/frmlishi.h"
#include "payments/frmjf3.h"
#include "platform/report/document.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtoolbar.h"
#include "reports/printing.h"
#include "shell/mdiform1.h"
#include "students/form3.h"
#include "students/studentcommands.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const char *const term = "2007---2008年度第一学期";
const char *const firstTerm = "2006---2007年度第一学期";

journal::Action tuitionReplaced(std::initializer_list<const char *> numbers)
{
    // Names and values are paired by position, so this order has to match the values given for
    // each removed payment below.
    const QStringList paymentColumns = {u8("学号"), u8("学期"), u8("交费"),
                                        u8("欠费"), u8("日期"), u8("操作员")};
    // Used both for the action and for its first row, so the line and the setting it changes carry
    // the same key.
    const QString settingKey = journal::keyText({u8("2006级"), u8("计算机"), u8("三年"), u8(term)});
    journal::Changes rows = {
        journal::changed(QStringLiteral("xuefei"), settingKey, {u8("学费")}, {2500}, {2600})};
    // One removed payment for each number, added after the row of the setting itself.
    for (const char *number : numbers)
        rows.push_back(journal::removed(
            QStringLiteral("jf"), journal::keyText({u8(number), u8(term)}), paymentColumns,
            {u8(number), u8(term), u8("2000"), u8("500"), QDate(2007, 9, 3), u8("cashier")}));
    // The student field stays empty, so only the removed payments tie this line to a student.
    return {journal::action::setTuition, QStringLiteral("xuefei"), settingKey, QString(), rows};
}

// 张伟 came as 2006999 and took 2006001 once 王五, who had it before, was deleted; a tuition setting
// replaced with the payments of two students is one line of several students.
class StudentHistory : public JournalSchool
{
protected:
    void SetUp() override
    {
        JournalSchool::SetUp();
        students::defineCommands();
        // Of the twelve lines, seven belong to 张伟: the 1st, 2nd, 6th to 9th and 12th. The first
        // two carry his earlier number 2006999, the others come from the number change onwards.
        write("2006-09-01 08:00:00", "Admin", actions::registration("2006999", "张伟", "计算机1班"));
        write("2006-09-05 10:00:00", "cashier", actions::payment("2006999", firstTerm, "2000", "500"));
        // This line and the next two carry 2006001 while it still belonged to 王五. A search by
        // number alone would mix them into 张伟's history.
        write("2007-03-01 08:00:00", "Admin", actions::registration("2006001", "王五", "计算机1班"));
        write("2007-03-02 10:00:00", "cashier", actions::payment("2006001", firstTerm, "1000", "1500"));
        write("2007-06-01 11:00:00", "Admin", actions::studentDeleted("2006001", "王五"));
        write("2007-09-01 09:00:00", "Admin", actions::renumbering("2006999", "2006001"));
        write("2007-09-03 10:15:00", "cashier", actions::payment("2006001", term, "1500", "1000"));
        write("2007-09-05 14:00:00", "Admin", actions::correction("2006001", term, "交费", "1500", "2000"));
        write("2007-09-10 09:00:00", "Admin", actions::scores("2006001", "数学", "85"));
        write("2007-09-11 10:00:00", "cashier", actions::payment("2006002", term, "2500", "0"));
        write("2007-09-12 16:30:00", "Admin", actions::classDeleted("造价1班", {"2006101"}));
        // The other student comes first, so a history that took only the first payment of the line
        // would show the wrong one.
        write("2007-09-20 08:30:00", "Admin", tuitionReplaced({"2006002", "2006001"}));
        Module1::curuser = QStringLiteral("Admin");
    }

    // The student browser on 计算机1班 with the student's row clicked, then "学生历史".
    Frmlishi *openFromBrowser(int row)
    {
        // In this class row 1 is 2006001, row 2 is 2006002 and row 3 is 2006003, a student without
        // journal lines.
        main->choose(QStringLiteral("liulan"));
        auto *browser = ui::ScreenRegistry::find<Form3>();
        if (!browser) {
            // ASSERT macros need a function returning void, so the failure is recorded by hand and
            // the caller gets null.
            ADD_FAILURE() << "no student browser";
            return nullptr;
        }
        // The class has to be chosen before the click on a row, as the grid then lists its
        // students.
        doubleClickNode(browser->TreeView1, "计算机1班");
        op::clickCell(browser->MSF1, row, 1);
        op::click(browser->Toolbar1->button(QStringLiteral("history")));
        // The history window is a child of the browser; null means that none was opened.
        return browser->findChild<Frmlishi *>();
    }

    static QStringList shownTimes(const Frmlishi *window)
    {
        QStringList times;
        for (int row = 1; row < window->MSF1->rows(); ++row)
            times << window->MSF1->text(row, 1);
        return times;
    }
};

// The registration under the earlier number, the number change, the payments and their correction,
// the scores and the setting that took the payment, oldest first; nothing of 王五 nor of the others.
TEST_F(StudentHistory, FollowsTheStudentAcrossTheNumberChange)
{
    Frmlishi *window = openFromBrowser(1);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), u8("学生历史 - 2006001"));
    EXPECT_EQ(window->Text1[0]->text(), u8("2006001"));
    EXPECT_EQ(window->Text1[1]->text(), u8("张伟"));
    EXPECT_EQ(window->Text1[2]->text(), u8("计算机1班"));
    // The gap between 2006-09-05 and 2007-09-01 is where the three lines of 王五 are left out.
    EXPECT_EQ(
        shownTimes(window),
        textsOf({"2006-09-01 08:00:00", "2006-09-05 10:00:00", "2007-09-01 09:00:00", "2007-09-03 10:15:00",
                 "2007-09-05 14:00:00", "2007-09-10 09:00:00", "2007-09-20 08:30:00"}));
    // The number change is the third line, as the history runs oldest first, the reverse of the
    // journal window.
    EXPECT_EQ(rowTexts(window->MSF1, 3),
              textsOf({"2007-09-01 09:00:00", "修改学生", "Admin",
                       "修改学生档案 2006001：学号 2006999 → 2006001；另有修改交费记录 1 行"}));
    EXPECT_EQ(window->Label1->text(), u8("共 7 条，按时间先后排列。"));
    // The setting's line shows only this student's payment, not the other student's.
    op::clickCell(window->MSF1, 7, 1);
    // Row 7 is the tuition setting, whose stored changes hold the payments of both 2006002 and
    // 2006001.
    const QString details = window->Text2->toPlainText();
    EXPECT_TRUE(details.contains(u8("删除交费记录 2006001 / 2007---2008年度第一学期：")))
        << details.toStdString();
    EXPECT_FALSE(details.contains(u8("2006002"))) << details.toStdString();
    window->close();
}

TEST_F(StudentHistory, OfAStudentWhoseNumberNeverChangedStaysWithThatNumber)
{
    Frmlishi *window = openFromBrowser(2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Text1[0]->text(), u8("2006002"));
    // The student's own payment, and the setting that removed a payment of 2006002 along with that
    // of 2006001.
    EXPECT_EQ(shownTimes(window), textsOf({"2007-09-11 10:00:00", "2007-09-20 08:30:00"}));
    window->close();
}

TEST_F(StudentHistory, PrintsTheLinesWithTheStudentOnEveryPage)
{
    Frmlishi *window = openFromBrowser(1);
    ASSERT_NE(window, nullptr);
    // Declared before the preview scope, whose callback refers to it, so it is destroyed after the
    // scope has ended.
    QList<report::Document> printed;
    const reports::PreviewScope preview([&](const report::Document &document) { printed << document; });
    op::click(window->Command1);
    // Stops here if nothing was printed, since front() on an empty list is undefined.
    ASSERT_EQ(printed.size(), 1);
    const QString text = printed.front().plainText();
    for (const char *expected :
         {"学生历史", "学号：2006001    姓名：张伟    班级：计算机1班", "2006-09-01 08:00:00",
          "学号：2006999 → 2006001", "交费：1500 → 2000", "课程名称：数学"})
        EXPECT_TRUE(text.contains(u8(expected))) << expected;
    // The printout keeps to the same lines as the grid, although 王五 once had the number printed at
    // its top.
    EXPECT_FALSE(text.contains(u8("王五")));
    window->close();
}

TEST_F(StudentHistory, OfAStudentWithoutLinesSaysSoAndPrintsNothing)
{
    // The window opens even without lines and still names the student; only the label and the
    // refused printout tell the difference.
    Frmlishi *window = openFromBrowser(3);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Text1[0]->text(), u8("2006003"));
    EXPECT_EQ(shownTimes(window), QStringList());
    EXPECT_EQ(window->Label1->text(), u8("操作记录中没有这个学生。"));
    ScriptedMessages messages;
    messages.expectWarning(u8("学生 2006003 没有可打印的操作记录！"));
    op::click(window->Command1);
    EXPECT_TRUE(messages.allShown());
    window->close();
}

TEST_F(StudentHistory, AsksForAStudentWhenTheBrowserHasNoRowChosen)
{
    // Not done through openFromBrowser, which would click a row; here the button is pressed with
    // nothing chosen.
    main->choose(QStringLiteral("liulan"));
    auto *browser = ui::ScreenRegistry::find<Form3>();
    ASSERT_NE(browser, nullptr);
    ScriptedMessages messages;
    messages.expectWarning(u8("你还没有选择学生！"));
    op::click(browser->Toolbar1->button(QStringLiteral("history")));
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(browser->findChild<Frmlishi *>(), nullptr);
}

// The payment detail opens the history of its student over itself.
TEST_F(StudentHistory, OpensFromThePaymentDetail)
{
    // Gives the payment detail a row to show. The history still has seven lines below, so this
    // adds none to the journal.
    addPayment("2006001", term, 2000, 1000, "2007-09-03", "cashier");
    Frmjf3 *detail = openDetail("计算机1班", 1);
    ASSERT_NE(detail, nullptr);
    op::click(detail->Command2);
    // Searched for under the detail window, which is the parent here in place of the browser.
    auto *window = detail->findChild<Frmlishi *>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Text1[0]->text(), u8("2006001"));
    EXPECT_EQ(shownTimes(window).size(), 7);
    // The history is a child of the detail window, so it is closed first.
    window->close();
    detail->close();
}

} // namespace
