/*
 * Shows the question asked before a backup replaces the current data, and checks that Cancel is
 * its default button. The backup is taken first and a student deleted afterwards, so the two sets
 * of contents the question is built from really differ.
 */
#include "core/databasecheck.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui/messagebox.h"
#include "shell/databaserestore.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

class RestoreScreenshots : public MainWindowShots
{
protected:
    void TearDown() override
    {
        // The clock is global, so the fixed time must not reach other tests.
        Clock::reset();
        MainWindowShots::TearDown();
    }
};

TEST_F(RestoreScreenshots, QuestionBeforeTheDataIsReplaced)
{
    // Copying and restoring a database file has no meaning when the tests run against a server.
    if (runsOnServer())
        GTEST_SKIP() << "a copy put in place of the database file";
    // A fixed time keeps any text that depends on the clock the same in each run.
    Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30, 15)));
    for (const char *number : {"2024001", "2024002", "2024003"}) {
        insert(QStringLiteral("xj"), {QString::fromUtf8(number),
                                      QStringLiteral("张三"),
                                      QStringLiteral("男"),
                                      QStringLiteral("计算机1班"),
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {}});
        insert(QStringLiteral("jf"), {QString::fromUtf8(number), QStringLiteral("2024-2025学年第二学期"),
                                      2500, 0, QDate(2025, 2, 28), QStringLiteral("chief")});
    }
    const QString backup = QDir(dir()).filePath(QStringLiteral("xs_备份_20250301_180000.mdb"));
    // Must come before the deletion below: the copy holds three students, the current data then
    // two, while both keep three payments.
    ASSERT_TRUE(db::Database::shared().backupTo(backup));
    openMain();
    execute(db::Query("delete from xj where 学号 = '2024003'"));
    const msg::Message question{
        databaserestore::question(backup, databasecheck::inspectBackup(backup),
                                  databasecheck::currentContents(), databaserestore::keptName()),
        msg::Icon::Warning, msg::Buttons::OkCancelDefaultCancel, QStringLiteral("恢复数据库")};
    // The box has main as its parent but is owned here; it is destroyed at the end of the test,
    // which also takes it off the parent's list, so it is not deleted twice.
    const std::unique_ptr<QMessageBox> box(ui::messageBox(question, main));
    // Enter out of habit keeps the current data.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
    op::showActive(box.get());
    expectPicture(saveScreenshot(box.get(), QStringLiteral("restore_question")));
}

} // namespace
