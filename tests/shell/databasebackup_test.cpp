/*
 * Runs the backup command of the main window as different operators and checks the message shown,
 * the file written and whether a file name was asked for at all. The save dialog is replaced by a
 * chooser that records the suggested name and answers with a path of the test's choice. Tests that
 * need a copy of the database file skip themselves on a server, and the test of the server's
 * refusal skips itself everywhere else.
 */
#include "core/module1.h"
#include "platform/db/database.h"
#include "shell/databasebackup.h"
#include "shell/mdiform1.h"
#include "shell/savefile.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace {

// Title of the command's own messages; the refusal for a missing right comes under another title.
const QString title = QStringLiteral("备份数据库");

// "chief" has right 1, "clerk" every right but 1, "viewer" is read-only, "super" a super user.
class DatabaseBackupMenu : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        const QVariant y = QStringLiteral("y");
        insert(QStringLiteral("use"), {QStringLiteral("chief"), QStringLiteral("x"), {}, {}, y, {}, {}, {}});
        insert(QStringLiteral("use"), {QStringLiteral("clerk"), QStringLiteral("x"), {}, {}, {}, y, y, y});
        // Holds right 1 like chief, so its refusal can come only from the read-only mark.
        insert(QStringLiteral("use"), {QStringLiteral("viewer"), QStringLiteral("x"), {}, y, y, y, y, y});
        insert(QStringLiteral("use"), {QStringLiteral("super"), QStringLiteral("x"), y, {}, {}, {}, {}, {}});
        insert(QStringLiteral("class"), {QStringLiteral("2024级"), QStringLiteral("计算机1班"),
                                         QStringLiteral("301"), QStringLiteral("3"), QStringLiteral("计算机"),
                                         QStringLiteral("王老师"), QStringLiteral("无")});
        databasebackup::defineCommands();
    }

    QString target(const char *name) const { return QDir(dir()).filePath(QString::fromUtf8(name)); }

    // The user is set before the window opens and the command is chosen last. A test therefore
    // queues its expected messages before calling this.
    void chooseBackupAs(const char *user, const QString &path)
    {
        Module1::curuser = QString::fromUtf8(user);
        {
            // Opening the window gets a script of its own that ends before the command runs, which
            // keeps it apart from the messages the caller expects.
            ScriptedMessages none;
            openMainWindow();
        }
        // Stands in for the dialog until the end of this method. If the command stops before
        // asking for a name, this never runs and suggested stays empty.
        savefile::ChooserScope chooser([path, this](const QString &name) {
            suggested = name;
            return path;
        });
        main->choose(QStringLiteral("beifen"));
    }

    // The class names in a copy, read as any SQLite tool would.
    QStringList classesIn(const QString &path)
    {
        // Points the shared database at the copy for the length of the query. The former file must
        // be set again before returning, or whatever the test reads next would come from the copy.
        // A query that cannot be opened gives an empty list, which the callers' comparisons then
        // report.
        db::Database &database = db::Database::shared();
        const QString kept = database.file();
        database.setFile(path);
        QStringList names;
        if (auto rows = database.open(db::Query(QStringLiteral("select 班级 from class"))))
            for (; !rows->eof(); rows->moveNext())
                names << rows->text(0);
        database.setFile(kept);
        return names;
    }

    QString suggested;
};

class AllowedOperator : public DatabaseBackupMenu, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(AllowedOperator, CopiesTheDatabaseUnderTheChosenName)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy of the database file";
    const QString path = target("备份.mdb");
    ScriptedMessages messages;
    messages.expect(QStringLiteral("数据库已备份到 %1。").arg(QDir::toNativeSeparators(path)),
                    msg::Icon::Information, msg::Buttons::Ok, title);
    chooseBackupAs(GetParam(), path);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(classesIn(path), QStringList{QStringLiteral("计算机1班")});
    // Only the two ends of the suggested name are compared; the part between them is left open.
    EXPECT_TRUE(suggested.startsWith(QStringLiteral("xs_备份_"))) << suggested.toStdString();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral(".mdb")));
}

INSTANTIATE_TEST_SUITE_P(Rights, AllowedOperator, ::testing::Values("chief", "super"));

class RefusedOperator : public DatabaseBackupMenu, public ::testing::WithParamInterface<const char *>
{
};

// Has no skip for a server: the refusal for a missing right is expected there in the same words,
// before a name is asked for.
TEST_P(RefusedOperator, IsToldAndNothingIsWritten)
{
    const QString path = target("备份.mdb");
    ScriptedMessages messages;
    messages.expect(QStringLiteral("对不起，你没有管理本功能的权限，请与管理员联系！"),
                    msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
    chooseBackupAs(GetParam(), path);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(suggested.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rights, RefusedOperator, ::testing::Values("clerk", "viewer"));

TEST_F(DatabaseBackupMenu, FolderThatCannotBeWrittenIsToldWithItsReason)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy of the database file";
    // A plain file takes the name of the folder, so nothing can be created under it, whatever
    // rights the account running the test has.
    QFile blocker(target("folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Fails in the same way as the backup should, and so supplies the system's own wording of the
    // reason for the expected message.
    QFile probe(target("folder/probe"));
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
    ScriptedMessages messages;
    messages.expect(QStringLiteral("无法备份到 %1：%2")
                        .arg(QDir::toNativeSeparators(target("folder/备份.mdb")), probe.errorString()),
                    msg::Icon::Warning, msg::Buttons::Ok, title);
    chooseBackupAs("super", target("folder/备份.mdb"));
    EXPECT_TRUE(messages.allShown());
    // Hidden files are listed too, so a half-written copy left under a hidden name would show up
    // here.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("folder"), QStringLiteral("xs.mdb")}));
}

TEST_F(DatabaseBackupMenu, OnAServerTheOperatorIsToldOfTheServersToolsBeforeAnyDialog)
{
    if (!runsOnServer())
        GTEST_SKIP() << "the server's refusal";
    const QString path = target("备份.mdb");
    ScriptedMessages messages;
    // The reason is taken from the database itself, so the test checks that it is passed on to the
    // operator and not how it is worded.
    messages.expect(QStringLiteral("无法备份数据库：%1").arg(db::Database::shared().backupRefusal()),
                    msg::Icon::Warning, msg::Buttons::Ok, title);
    chooseBackupAs("super", path);
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(suggested.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// Backups go to 备份 in the folder of xs.mdb unless the operator picks another folder: the dialog
// opens there, made when it is not yet.
TEST_F(DatabaseBackupMenu, DialogOpensInTheBackupFolderBesideTheDatabase)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy of the database file";
    EXPECT_EQ(databasebackup::defaultFolder(), target("备份"));
    // backupFolder() returns a reference that can be assigned, so the folder is set explicitly
    // here and does not depend on what was chosen earlier in the run.
    databasebackup::backupFolder() = databasebackup::defaultFolder();
    // Built without a parent and never shown, so the unique_ptr is its only owner.
    const std::unique_ptr<QFileDialog> dialog(databasebackup::saveDialog(nullptr, QStringLiteral("x.mdb")));
    EXPECT_TRUE(QFileInfo(target("备份")).isDir());
    EXPECT_EQ(dialog->directory().absolutePath(), target("备份"));
}

TEST_F(DatabaseBackupMenu, DatabaseFileItselfIsRefused)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy of the database file";
    // Empty if the file cannot be read; the comparison at the end would then fail, since the file
    // has content by that time.
    const QByteArray before = [this] {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ScriptedMessages messages;
    messages.expect(QStringLiteral("不能备份到数据库文件本身：%1").arg(QDir::toNativeSeparators(file())),
                    msg::Icon::Warning, msg::Buttons::Ok, title);
    chooseBackupAs("super", file());
    EXPECT_EQ(classesIn(file()), QStringList{QStringLiteral("计算机1班")});
    QFile after(file());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Compared byte by byte, since a file rewritten with the same rows would still pass the check
    // of the class names.
    EXPECT_EQ(after.readAll(), before);
}

} // namespace
