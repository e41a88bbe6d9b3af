/*
 * Writes a short history of actions into the journal, then pictures the journal window and one
 * student's history, the latter also as printed pages. Small builders make the actions for a
 * payment and a registration, and write() records each under a moment of its own. The story
 * follows one student who is registered, given another number, pays and is corrected twice.
 * Entries are written in order of time, and the clock is moved past them before the main window
 * opens.
 */
#include "journal/journal.h"
#include "journalview/frmczjl.h"
#include "journalview/frmlishi.h"
#include "journalview/historysheet.h"
#include "journalview/journalcommands.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "reports/datareport.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

// The journal's window over a September at the counter, and the history of the student whose payment
// is disputed: paid 1,500, corrected to 2,000 the next day, number changed on the way.
namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The names pair by position with the values listed in paid(); a change of order in one needs the
// same in the other.
const QStringList paymentColumns = {u8("学号"), u8("学期"), u8("交费"), u8("欠费"), u8("日期"), u8("操作员")};
const char *const term = "2024---2025年度第一学期";

// The same key, made of number and term, identifies both the action and the changed row. The
// corrections in SetUp build it the same way, which ties them to this payment.
journal::Action paid(const char *number, const char *amount, const char *debt)
{
    const QString key = journal::keyText({u8(number), u8(term)});
    return {journal::action::pay,
            QStringLiteral("jf"),
            key,
            u8(number),
            {journal::added(QStringLiteral("jf"), key, paymentColumns,
                            {u8(number), u8(term), u8(amount), u8(debt), QDate(2024, 9, 3), u8("张老师")})}};
}

// Here the student number alone is the key. Ten column names stand against ten values, the last an
// empty remark.
journal::Action registered(const char *number, const char *name)
{
    return {journal::action::registerStudent,
            QStringLiteral("xj"),
            u8(number),
            u8(number),
            {journal::added(QStringLiteral("xj"), u8(number),
                            {u8("学号"), u8("姓名"), u8("性别"), u8("班级"), u8("出生年月"), u8("家庭住址"),
                             u8("邮政编码"), u8("联系电话"), u8("入学时间"), u8("备注")},
                            {u8(number),
                             u8(name),
                             u8("男"),
                             u8("计算机应用1班"),
                             QDate(2008, 3, 15),
                             u8("杭州市文三路88号"),
                             u8("310012"),
                             u8("13905710000"),
                             QDate(2024, 9, 1),
                             {}})}};
}

class JournalScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        journalview::defineCommands();
        // Registered as 24901; the third entry below changes the number to 24001, under which the
        // later entries are kept.
        write("2024-09-01 08:30:12", "张老师", registered("24901", "张伟"));
        write("2024-09-01 08:31:40", "张老师", registered("24002", "王芳"));
        write("2024-09-02 10:05:00", "张老师",
              {journal::action::changeStudent,
               QStringLiteral("xj"),
               u8("24001"),
               u8("24001"),
               {journal::changed(QStringLiteral("xj"), u8("24001"), {u8("学号")}, {u8("24901")},
                                 {u8("24001")})}});
        write("2024-09-03 09:12:33", "李会计", paid("24001", "1500", "1000"));
        write("2024-09-03 09:15:02", "李会计", paid("24002", "2500", "0"));
        // Equal to the key paid() made for this student, as number and term are the same.
        const QString key = journal::keyText({u8("24001"), u8(term)});
        write("2024-09-04 16:40:51", "张老师",
              {journal::action::correctPayment,
               QStringLiteral("jf"),
               key,
               u8("24001"),
               {journal::changed(QStringLiteral("jf"), key, {u8("交费")}, {u8("1500")}, {u8("2000")})}});
        // The second half of the correction: 1500 paid and 1000 owed become 2000 and 500, so the
        // sum stays 2500.
        write("2024-09-04 16:41:20", "张老师",
              {journal::action::correctPayment,
               QStringLiteral("jf"),
               key,
               u8("24001"),
               {journal::changed(QStringLiteral("jf"), key, {u8("欠费")}, {u8("1000")}, {u8("500")})}});
        // Set after the last write(), since each write() moves the clock to its own moment.
        Clock::setFixed(QDateTime(QDate(2024, 10, 8), QTime(9, 0)));
        openMain();
    }
    void TearDown() override
    {
        MainWindowShots::TearDown();
        Clock::reset();
    }

    // The moment reaches the journal only through the clock, because record() is given no time.
    // The text must match the format exactly, or the parsed time is invalid.
    void write(const char *moment, const char *operatorName, const journal::Action &action)
    {
        Clock::setFixed(QDateTime::fromString(u8(moment), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        ASSERT_TRUE(journal::record(db::Database::shared(), u8(operatorName), action));
    }
};

TEST_F(JournalScreenshots, JournalWindowOnACorrection)
{
    main->choose(QStringLiteral("caozuojilu"));
    auto *window = ui::ScreenRegistry::find<Frmczjl>();
    ASSERT_NE(window, nullptr);
    op::clickCell(window->MSF1, 2, 2);
    expectPicture(saveScreenshot(main, QStringLiteral("Frmczjl")));
}

TEST_F(JournalScreenshots, StudentHistoryAndItsPrint)
{
    journalview::showHistory({u8("24001"), u8("张伟"), u8("计算机应用1班")}, main);
    // showHistory is given the main window, and the history window is then looked up among its
    // children by type.
    auto *window = main->findChild<Frmlishi *>();
    ASSERT_NE(window, nullptr);
    op::showActive(window);
    op::clickCell(window->MSF1, 4, 2);
    expectPicture(saveScreenshot(window, QStringLiteral("Frmlishi")));
    // The sheet is built straight from the stored history rather than from the open window, with
    // the same student details.
    savePages(journalview::historySheet({u8("24001"), u8("张伟"), u8("计算机应用1班")},
                                        journal::store::studentHistory(db::Database::shared(), u8("24001")),
                                        reports::schoolName()),
              QStringLiteral("学生历史"));
    window->close();
}

} // namespace
