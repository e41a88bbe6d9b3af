#include "core/databasecheck.h"
#include "core/module1.h"
#include "core/schema.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/databaserestore.h"
#include "shell/frmdenlu.h"
#include "shell/mdiform1.h"
#include "shell/savefile.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <sqlite3.h>

namespace {

const QString title = QStringLiteral("恢复数据库");
const QVariant y = QStringLiteral("y");

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs statements on a file of its own, as any SQLite tool would.
void runOn(const QString &path, const char *statements)
{
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, statements, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    sqlite3_close(handle);
}

// "chief" has right 1, "clerk" every right but 1, "viewer" is read-only, "super" a super user. The
// backup holds two students with a payment each and a score; the data of the day one student and
// one class.
class DatabaseRestoreMenu : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30, 15)));
        insert(QStringLiteral("use"), {QStringLiteral("chief"), QStringLiteral("x"), {}, {}, y, {}, {}, {}});
        insert(QStringLiteral("use"), {QStringLiteral("clerk"), QStringLiteral("x"), {}, {}, {}, y, y, y});
        insert(QStringLiteral("use"), {QStringLiteral("viewer"), QStringLiteral("x"), {}, y, y, y, y, y});
        insert(QStringLiteral("use"), {QStringLiteral("super"), QStringLiteral("x"), y, {}, {}, {}, {}, {}});
        if (runsOnServer() && copiesFiles())
            GTEST_SKIP() << "a copy put in place of the database file";
        for (const char *number : {"2024001", "2024002"}) {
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
            insert(QStringLiteral("jf"), {QString::fromUtf8(number), QStringLiteral("2024-2025学年第一学期"),
                                          2500, 0, QDate(2024, 9, 2), QStringLiteral("chief")});
        }
        insert(QStringLiteral("cj"), {QStringLiteral("2024001"), QStringLiteral("2024-2025学年第一学期"),
                                      QStringLiteral("期中"), QStringLiteral("语文"), 88});
        if (!runsOnServer()) {
            ASSERT_TRUE(db::Database::shared().backupTo(backupFile()));
        }
        execute(db::Query("delete from xj"));
        execute(db::Query("delete from jf"));
        execute(db::Query("delete from cj"));
        insert(QStringLiteral("xj"), {QStringLiteral("2025009"),
                                      QStringLiteral("李四"),
                                      QStringLiteral("女"),
                                      QStringLiteral("会计1班"),
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {}});
        insert(QStringLiteral("class"),
               {QStringLiteral("2025级"), QStringLiteral("会计1班"), QStringLiteral("302"),
                QStringLiteral("3"), QStringLiteral("会计"), QStringLiteral("李老师"), QStringLiteral("无")});
        databaserestore::defineCommands();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Frmdenlu *>(w))
                w->close();
        Clock::reset();
        MainWindowFixture::TearDown();
    }

    QString target(const char *name) const { return QDir(dir()).filePath(QString::fromUtf8(name)); }
    QString backupFile() const { return target("xs_备份_20250301_180000.mdb"); }
    QString keptFile() const { return target("xs_恢复前_20250304_093015.mdb"); }

    void chooseRestoreFrom(const char *user, const QString &path)
    {
        Module1::curuser = QString::fromUtf8(user);
        {
            ScriptedMessages none;
            openMainWindow();
        }
        savefile::ChooserScope chooser([path, this](const QString &) {
            asked = true;
            return path;
        });
        main->choose(QStringLiteral("huifu"));
        op::settle();
    }

    QString questionFor(const QString &path) const
    {
        return QStringLiteral("备份文件 %1 中有：\n"
                              "    学生 2 人\n"
                              "    交费记录 2 条（最后一次交费：2024年9月2日）\n"
                              "    成绩记录 1 条\n\n"
                              "恢复后当前数据库的全部数据将被它替换，当前数据先另存为 %2。\n"
                              "确定要恢复吗？")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(keptFile()));
    }

    Frmdenlu *shownLogin() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *login = qobject_cast<Frmdenlu *>(w); login && login->isVisible())
                return login;
        return nullptr;
    }

    // What the day's data looks like, so that a refused restore can be seen to change none of it.
    Rows todaysData() { return rows(db::Query("select 学号, 姓名, 班级 from xj order by 学号")); }

    // Most of these restore a file; on a server the program refuses that, and only who may ask is tested.
    virtual bool copiesFiles() const { return true; }

    bool asked = false;
};

class RestoringOperator : public DatabaseRestoreMenu, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(RestoringOperator, ReplacesTheDataKeepsTheOldAndLogsInAgain)
{
    ScriptedMessages messages;
    messages.expect(questionFor(backupFile()), msg::Icon::Information, msg::Buttons::OkCancel, title);
    messages.expect(QStringLiteral("数据库已从 %1 恢复，恢复前的数据另存在 %2。\n请重新登陆。")
                        .arg(QDir::toNativeSeparators(backupFile()), QDir::toNativeSeparators(keptFile())),
                    msg::Icon::Information, msg::Buttons::Ok, title);
    chooseRestoreFrom(GetParam(), backupFile());
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(rows(db::Query("select 学号 from xj order by 学号")), rowsOf({{"2024001"}, {"2024002"}}));
    EXPECT_EQ(count(QStringLiteral("jf")), 2);
    EXPECT_EQ(count(QStringLiteral("cj")), 1);
    EXPECT_EQ(count(QStringLiteral("class")), 0);
    // The data replaced is kept whole, and is itself a backup the program accepts.
    const databasecheck::Backup kept = databasecheck::inspectBackup(keptFile());
    EXPECT_TRUE(kept.usable) << kept.reason.toStdString();
    EXPECT_EQ(kept.students, 1);
    EXPECT_EQ(kept.payments, 0);
    EXPECT_FALSE(kept.lastPayment.isValid());
    // The same file, with its new content: the program goes on with it.
    EXPECT_TRUE(databasecheck::check().usable);
    EXPECT_TRUE(main.isNull());
    ASSERT_NE(shownLogin(), nullptr);
    EXPECT_TRUE(shownLogin()->Text1->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rights, RestoringOperator, ::testing::Values("chief", "super"));

class NotRestoringOperator : public DatabaseRestoreMenu, public ::testing::WithParamInterface<const char *>
{
protected:
    bool copiesFiles() const override { return false; }
};

TEST_P(NotRestoringOperator, IsToldAndNothingChanges)
{
    const Rows before = todaysData();
    ScriptedMessages messages;
    messages.expect(QStringLiteral("对不起，你没有管理本功能的权限，请与管理员联系！"),
                    msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
    chooseRestoreFrom(GetParam(), backupFile());
    EXPECT_TRUE(messages.allShown());
    EXPECT_FALSE(asked);
    EXPECT_EQ(todaysData(), before);
}

INSTANTIATE_TEST_SUITE_P(Rights, NotRestoringOperator, ::testing::Values("clerk", "viewer"));

class DatabaseRestoreOnServer : public DatabaseRestoreMenu
{
protected:
    bool copiesFiles() const override { return false; }
};

TEST_F(DatabaseRestoreOnServer, OperatorIsToldOfTheServersToolsBeforeAnyDialogAndNothingChanges)
{
    if (!runsOnServer())
        GTEST_SKIP() << "the server's refusal";
    const Rows before = todaysData();
    const QString refusal = db::Database::shared().backupRefusal();
    ASSERT_TRUE(refusal.contains(db::Database::shared().location().describe())) << refusal.toStdString();
    ScriptedMessages messages;
    messages.expect(QStringLiteral("无法恢复数据库：%1\n当前数据没有改变。").arg(refusal), msg::Icon::Warning,
                    msg::Buttons::Ok, title);
    chooseRestoreFrom("super", backupFile());
    EXPECT_TRUE(messages.allShown());
    EXPECT_FALSE(asked);
    EXPECT_EQ(todaysData(), before);
    EXPECT_FALSE(main.isNull());
}

TEST_F(DatabaseRestoreMenu, CancelChangesNothing)
{
    const Rows before = todaysData();
    ScriptedMessages messages;
    messages.expect(questionFor(backupFile()), msg::Icon::Information, msg::Buttons::OkCancel, title,
                    msg::Answer::Cancel);
    chooseRestoreFrom("super", backupFile());
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(todaysData(), before);
    EXPECT_FALSE(QFile::exists(keptFile()));
    EXPECT_FALSE(main.isNull());
}

TEST_F(DatabaseRestoreMenu, ClosingTheDialogChangesNothing)
{
    const Rows before = todaysData();
    ScriptedMessages none;
    chooseRestoreFrom("super", QString());
    EXPECT_TRUE(asked);
    EXPECT_EQ(todaysData(), before);
}

TEST_F(DatabaseRestoreMenu, DatabaseFileItselfIsRefused)
{
    const QByteArray before = bytesOf(file());
    ScriptedMessages messages;
    messages.expect(QStringLiteral("不能用数据库文件本身恢复：%1").arg(QDir::toNativeSeparators(file())),
                    msg::Icon::Warning, msg::Buttons::Ok, title);
    chooseRestoreFrom("super", file());
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(bytesOf(file()), before);
}

// A backup from the version before the void mark, with a receipt of a payment it holds and one of a
// payment deleted before it was made: restored, it has the mark, and only the second is void.
TEST_F(DatabaseRestoreMenu, BackupFromBeforeTheVoidMarkIsUpgradedWithItsReceipts)
{
    const QString path = target("xs_备份_v2.mdb");
    ASSERT_TRUE(QFile::copy(backupFile(), path));
    runOn(path, "drop table shouju; create table shouju (收据号 INTEGER, 学号 TEXT, 学期 TEXT, 日期 TEXT); "
                "create index shouju_payment on shouju (学号, 学期); "
                "insert into shouju values (5, '2024001', '2024-2025学年第一学期', '2024-09-02'), "
                "(6, '2024003', '2024-2025学年第一学期', '2024-09-02'); drop table xuexiao; "
                "PRAGMA user_version = 2");
    ScriptedMessages messages;
    messages.expect(questionFor(path), msg::Icon::Information, msg::Buttons::OkCancel, title);
    messages.expect(QStringLiteral("数据库已从 %1 恢复，恢复前的数据另存在 %2。\n请重新登陆。")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(keptFile())),
                    msg::Icon::Information, msg::Buttons::Ok, title);
    chooseRestoreFrom("super", path);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(db::Database::shared().schemaVersion(), schema::currentVersion());
    EXPECT_EQ(rows(db::Query("select * from shouju order by 收据号")),
              rowsOf({{"5", "2024001", "2024-2025学年第一学期", "2024-09-02", ""},
                      {"6", "2024003", "2024-2025学年第一学期", "2024-09-02", "2025-03-04"}}));
}

// A file that is no backup of ours: how it is made from the good backup, and the reason told.
struct Unfit
{
    const char *name;
    std::function<void(const QString &path)> spoil;
    const char *reason; // the start of the reason
};

void PrintTo(const Unfit &unfit, std::ostream *os)
{
    *os << unfit.name;
}

class UnfitFile : public DatabaseRestoreMenu, public ::testing::WithParamInterface<Unfit>
{
};

TEST_P(UnfitFile, IsRefusedWithItsReasonAndNothingChanges)
{
    const QString path = target("chosen.mdb");
    ASSERT_TRUE(QFile::copy(backupFile(), path));
    GetParam().spoil(path);
    const QByteArray before = bytesOf(file());
    const Rows data = todaysData();
    const QString reason = databasecheck::inspectBackup(path).reason;
    EXPECT_TRUE(reason.startsWith(QString::fromUtf8(GetParam().reason))) << reason.toStdString();
    ScriptedMessages messages;
    messages.expect(
        QStringLiteral("不能从 %1 恢复：%2\n当前数据没有改变。").arg(QDir::toNativeSeparators(path), reason),
        msg::Icon::Warning, msg::Buttons::Ok, title);
    chooseRestoreFrom("super", path);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(bytesOf(file()), before);
    EXPECT_EQ(todaysData(), data);
    EXPECT_FALSE(QFile::exists(keptFile()));
    EXPECT_FALSE(main.isNull());
}

void overwrite(const QString &path, qint64 at, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    f.write(bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnfitFile,
    ::testing::Values(
        Unfit{"TextFile",
              [](const QString &path) {
                  QFile f(path);
                  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                  f.write("学号,姓名\n2024001,张三\n");
              },
              "文件不是数据库"},
        Unfit{"Missing", [](const QString &path) { QFile::remove(path); }, "文件不存在"},
        Unfit{"Folder",
              [](const QString &path) {
                  QFile::remove(path);
                  QDir().mkdir(path);
              },
              "这个名字下是一个文件夹"},
        Unfit{"TableMissing", [](const QString &path) { runOn(path, "drop table kaoshileixing"); },
              "文件缺少数据表 kaoshileixing"},
        Unfit{
            "ColumnsDiffer",
            [](const QString &path) { runOn(path, "drop table cj; create table cj (学号 TEXT, 分数 REAL)"); },
            "文件缺少数据表 cj"},
        Unfit{"NewerProgram", [](const QString &path) { runOn(path, "PRAGMA user_version = 99"); },
              "文件来自较新版本的程序"},
        // Its version says its receipts have the void mark, and they have not: nothing would add it.
        Unfit{"ReceiptsWithoutTheirMark",
              [](const QString &path) { runOn(path, "alter table shouju drop column 作废"); },
              "文件缺少数据表 shouju"},
        // The pages of the tables spoiled behind the header: the file opens, the check finds it.
        Unfit{"Damaged",
              [](const QString &path) {
                  QFile f(path);
                  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                  const qint64 size = f.size();
                  f.close();
                  overwrite(path, 4096 + 100, QByteArray(size - 4096 - 200, '\x5a'));
              },
              "文件已损坏"},
        // An index that no longer matches its table: every page reads, the integrity check tells.
        Unfit{"IndexOutOfStep",
              [](const QString &path) {
                  runOn(path, "PRAGMA writable_schema = ON; update sqlite_master set sql = "
                              "'create index xj_xuehao on xj (姓名)' where name = 'xj_xuehao'");
              },
              "文件未通过完整性检查："}),
    [](const ::testing::TestParamInfo<Unfit> &shown) { return std::string(shown.param.name); });

} // namespace
