/*
 * Produces the warning shown when the configured database folder exists but holds no database. The
 * test points HOME and the ini file into its own temporary directory, closes the database and runs
 * the check, then shows the reason it returns in a message box.
 */
#include "core/databasecheck.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui/messagebox.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <memory>

namespace {

class StartupScreenshots : public MainWindowShots
{
protected:
    void TearDown() override
    {
        // The environment belongs to the whole process, so the former value goes back for later
        // tests.
        qputenv("HOME", home_);
        MainWindowShots::TearDown();
    }

    // Read when the fixture is constructed, before the test body changes HOME.
    QByteArray home_ = qgetenv("HOME");
};

// What a user of the package sees before quorvane-init has made the database: the folder, and the
// command on a line of its own.
TEST_F(StartupScreenshots, MissingDatabase)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own message";
    // The database folder lies below this HOME, which lets the message shorten its path to
    // ~/.local/share/quorvane, as expected further down.
    const QString home = dir() + QStringLiteral("/home/zhanglaoshi");
    qputenv("HOME", QFile::encodeName(home));
    const QString folder = home + QStringLiteral("/.local/share/quorvane");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile ini(QDir(dir()).filePath(QStringLiteral("quorvane.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[database]\ndir=" + QFile::encodeName(folder) + "\n");
    ini.close();
    // The open connection is dropped so that the check looks at the new settings afresh.
    db::Database::shared().close();
    const databasecheck::Result result = databasecheck::check();
    ASSERT_FALSE(result.usable);
    EXPECT_TRUE(result.reason.endsWith(QStringLiteral(" --dir ~/.local/share/quorvane")))
        << result.reason.toStdString();

    const std::unique_ptr<QMessageBox> box(ui::messageBox(
        {result.reason, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告")}, nullptr));
    op::showActive(box.get());
    expectPicture(saveScreenshot(box.get(), QStringLiteral("startup_missing_database")));
}

} // namespace
