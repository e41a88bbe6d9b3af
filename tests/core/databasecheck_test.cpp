#include "core/databasecheck.h"
#include "core/module1.h"
#include "core/schema.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// $HOME pointed elsewhere for one test: the message writes a folder under it as ~.
class HomeFolder
{
public:
    explicit HomeFolder(const QString &folder) : previous_(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(folder));
    }
    ~HomeFolder() { qputenv("HOME", previous_); }
    HomeFolder(const HomeFolder &) = delete;
    HomeFolder &operator=(const HomeFolder &) = delete;

private:
    QByteArray previous_;
};

class DatabaseCheckTest : public TestDatabase
{
protected:
    void replaceFile(const QByteArray &content)
    {
        db::Database::shared().close();
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
};

TEST_F(DatabaseCheckTest, FreshDatabaseIsUsable)
{
    const auto result = databasecheck::check();
    EXPECT_TRUE(result.usable);
    EXPECT_TRUE(result.reason.isEmpty());
}

// At start the database is brought up to the program's schema. A step that cannot be made (here the
// last one, whose table is there already) leaves a file usable, whose lists need nothing of the
// steps; a server's lists need what they make there, so it is refused with its name.
TEST_F(DatabaseCheckTest, UpgradeThatCannotBeMadeRefusesOnlyAServer)
{
    ASSERT_TRUE(databasecheck::check().usable);
    EXPECT_TRUE(databasecheck::upgrade().usable);
    db::Database &database = db::Database::shared();
    ASSERT_TRUE(database.setSchemaVersion(schema::currentVersion() - 1));
    const databasecheck::Result upgraded = databasecheck::upgrade();
    EXPECT_EQ(database.schemaVersion(), schema::currentVersion() - 1);
    if (!runsOnServer()) {
        EXPECT_TRUE(upgraded.usable);
        return;
    }
    EXPECT_FALSE(upgraded.usable);
    EXPECT_TRUE(upgraded.reason.contains(database.location().describe())) << upgraded.reason.toStdString();
}

// The journal's window narrows by action and by operator through indexes of their own, newest first,
// on both engines: without them a seldom action reads ten years of lines.
TEST_F(DatabaseCheckTest, JournalHasAnIndexForEachOfItsWindowsFilters)
{
    // The server's catalogue names are of its own type `name`, read as text once cast.
    const db::Query indexes =
        runsOnServer()
            ? db::Query("select cast(indexname as text) from pg_indexes where tablename = 'caozuojilu' "
                        "and schemaname = current_schema() order by 1")
            : db::Query("select name from sqlite_master where type = 'index' and "
                        "tbl_name = 'caozuojilu' order by 1");
    const Rows names = rows(indexes);
    for (const char *name :
         {"caozuojilu_caozuoyuan", "caozuojilu_dongzuo", "caozuojilu_shijian", "caozuojilu_xuehao"})
        EXPECT_TRUE(names.contains(QStringList{QString::fromLatin1(name)})) << name;
}

// A version below zero was given by no program of ours, and no step leads from it: the start refuses
// the database with its name, and the upgrade runs no step rather than reach outside its list.
TEST_F(DatabaseCheckTest, VersionBelowZeroIsRefusedAtStartAndRunsNoStep)
{
    db::Database &database = db::Database::shared();
    ASSERT_TRUE(databasecheck::check().usable);
    ASSERT_TRUE(database.setSchemaVersion(-1));
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_EQ(result.reason,
              QStringLiteral("%1 %2 的数据库版本为 -1，不是本程序给出的版本。")
                  .arg(runsOnServer() ? QStringLiteral("数据库服务器") : QStringLiteral("数据库文件"),
                       database.location().describe()));
    EXPECT_FALSE(schema::upgrade(database));
    EXPECT_EQ(database.schemaVersion(), -1);
}

// The folder looked in, and the one line that makes the file there, to be copied as it stands.
TEST_F(DatabaseCheckTest, MissingFileNamesTheFolderAndTheCommandAndIsNotCreated)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    db::Database::shared().close();
    ASSERT_TRUE(QFile::remove(file()));
    const HomeFolder elsewhere(dir() + QStringLiteral("/home"));
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane-init");
    EXPECT_EQ(result.reason,
              QStringLiteral("在文件夹 %1 中没有数据库文件 xs.mdb。\n"
                             "请在终端中运行下面这一行，创建数据库和第一位操作员，然后再启动本程序：\n"
                             "%2 --dir %1")
                  .arg(dir(), tool));
    EXPECT_FALSE(QFile::exists(file()));
}

struct NamedFolder
{
    const char *name;
    QString folder;    // under the home folder when it starts with ~/, under the test's folder otherwise
    QString inCommand; // how the command names it, the test's folder written as @
};

void PrintTo(const NamedFolder &named, std::ostream *os)
{
    *os << named.name;
}

class MissingFileFolder : public DatabaseCheckTest, public ::testing::WithParamInterface<NamedFolder>
{
};

// A folder the shell would split or expand is quoted, and one under the home folder starts with ~,
// so the line runs as it stands and stays short.
TEST_P(MissingFileFolder, IsNamedAsTheShellReadsIt)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    const NamedFolder &named = GetParam();
    const bool underHome = named.folder.startsWith(QStringLiteral("~/"));
    const QString home = dir() + QStringLiteral("/home");
    const HomeFolder elsewhere(home);
    const QString folder = underHome ? home + named.folder.mid(1) : dir() + QLatin1Char('/') + named.folder;
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile ini(QDir(dir()).filePath(QStringLiteral("quorvane.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[database]\ndir=" + folder.toUtf8() + "\n");
    ini.close();
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    const QString expected = QString(named.inCommand).replace(QLatin1Char('@'), dir());
    EXPECT_TRUE(result.reason.endsWith(QStringLiteral(" --dir ") + expected)) << result.reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Folders, MissingFileFolder,
                         ::testing::Values(NamedFolder{"BlankAndQuote", QStringLiteral("教务处 O'Brien"),
                                                       QStringLiteral("'@/教务处 O'\\''Brien'")},
                                           NamedFolder{"UnderHome", QStringLiteral("~/.local/share/quorvane"),
                                                       QStringLiteral("~/.local/share/quorvane")},
                                           NamedFolder{"UnderHomeWithABlank", QStringLiteral("~/学生处 数据"),
                                                       QStringLiteral("~/'学生处 数据'")}),
                         [](const ::testing::TestParamInfo<NamedFolder> &named) {
                             return std::string(named.param.name);
                         });

TEST_F(DatabaseCheckTest, DamagedFileIsNamedAndLeftAsItIs)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    const QByteArray garbage = QByteArray("SQLite format 3") + QByteArray(2000, '\x7f');
    replaceFile(garbage);
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_EQ(result.reason, QStringLiteral("无法使用数据库文件 %1：文件不是数据库，或已损坏。")
                                 .arg(QDir::toNativeSeparators(file())));
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}

TEST_F(DatabaseCheckTest, MissingOrChangedTableIsNamed)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    db::Database &database = db::Database::shared();
    database.setFile(file());
    ASSERT_TRUE(database.execute(db::Query("drop table cj")));
    ASSERT_TRUE(database.execute(db::Query("create table cj (学号 TEXT, 分数 REAL)")));
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("缺少数据表 cj"))) << result.reason.toStdString();
}

TEST_F(DatabaseCheckTest, FolderUnderTheNameIsNamedAsAFolder)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    db::Database::shared().close();
    ASSERT_TRUE(QFile::remove(file()));
    ASSERT_TRUE(QDir().mkdir(file()));
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_EQ(result.reason,
              QStringLiteral("无法使用数据库文件 %1：这个名字下是一个文件夹或设备，不是数据库文件。")
                  .arg(QDir::toNativeSeparators(file())));
}

} // namespace

namespace {

class DatabaseSettingTest : public TestDatabase
{
protected:
    void writeSetting(const char *content)
    {
        QFile ini(QDir(dir()).filePath(QStringLiteral("quorvane.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(content);
    }
};

TEST_F(DatabaseSettingTest, SqliteEngineKeepsTheFileBesideTheProgram)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    writeSetting("[database]\nengine=sqlite\n");
    EXPECT_TRUE(databasecheck::check().usable);
    EXPECT_FALSE(Module1::location().isServer());
    EXPECT_EQ(Module1::location().file, file());
}

// An office whose operators share one login keeps xs.mdb where quorvane.ini says; a relative folder
// is taken from the folder of quorvane.ini.
TEST_F(DatabaseSettingTest, DirNamesTheFolderOfTheFile)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    const QString shared = dir() + QStringLiteral("/共享");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QFile::rename(file(), shared + QStringLiteral("/xs.mdb")));
    for (const char *named : {"共享", "./共享/"}) {
        writeSetting((QByteArray("[database]\ndir=") + named + "\n").constData());
        EXPECT_TRUE(databasecheck::check().usable) << named;
        EXPECT_EQ(Module1::location().file, shared + QStringLiteral("/xs.mdb")) << named;
    }
}

TEST_F(DatabaseSettingTest, PasswordInTheSettingIsRefused)
{
    writeSetting(
        "[database]\nengine=postgresql\nhost=localhost\ndbname=quorvane\nuser=office\npassword=secret\n");
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_EQ(result.reason,
              QStringLiteral("设置文件 %1 中不得写入密码，请改用 passfile 或 PGPASSWORD。")
                  .arg(QDir::toNativeSeparators(QDir(dir()).filePath(QStringLiteral("quorvane.ini")))));
}

TEST_F(DatabaseSettingTest, UnknownEngineIsNamed)
{
    writeSetting("[database]\nengine=access\n");
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("engine=access 无法识别")))
        << result.reason.toStdString();
}

// A socket folder where no server listens: the message names the server and says it does not answer.
TEST_F(DatabaseSettingTest, ServerThatDoesNotAnswerIsNamedWithTheCause)
{
    const QByteArray setting = "[database]\nengine=postgresql\nhost=" + QFile::encodeName(dir()) +
                               "\nport=5999\ndbname=quorvane\nuser=office\n";
    writeSetting(setting.constData());
    const auto result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    const QString server = QStringLiteral("%1:5999/quorvane").arg(dir());
    EXPECT_EQ(
        result.reason,
        (QStringLiteral(
             "无法使用数据库服务器 %1：服务器没有应答。请检查：服务器上的 PostgreSQL "
             "是否已启动；quorvane.ini 中的 host "
             "和 port 是否正确；服务器的 listen_addresses 是否包括工作台连接的地址；防火墙是否放行这个端口。")
             .arg(server)))
        << result.reason.toStdString();
}

// A file as the version before the receipts made it: the nine tables, user_version 1.
class ReceiptStep : public DatabaseCheckTest
{
protected:
    void SetUp() override
    {
        DatabaseCheckTest::SetUp();
        if (runsOnServer())
            GTEST_SKIP() << "the database file's own schema steps";
        execute(db::Query("drop table shouju"));
        execute(db::Query("drop table xuexiao"));
        execute(db::Query("drop table caozuojilu"));
        execute(db::Query("drop table caozuojilu_xuesheng"));
        execute(db::Query("drop table daoru"));
        execute(db::Query("drop table daoruhang"));
        execute(db::Query("PRAGMA user_version = 1"));
        insert(QStringLiteral("jf"), {QStringLiteral("2024001"), QStringLiteral("2024-2025学年第一学期"),
                                      2500, 0, QDate(2024, 9, 2), QStringLiteral("chief")});
    }
    QStringList tables()
    {
        QStringList names;
        for (const QStringList &row :
             rows(db::Query("select name from sqlite_master where type = 'table' order by rowid")))
            names << row.value(0);
        return names;
    }
};

TEST_F(ReceiptStep, OlderFileIsAcceptedAsItIs)
{
    EXPECT_TRUE(databasecheck::check().usable);
    const databasecheck::Backup backup = databasecheck::inspectBackup(file());
    EXPECT_TRUE(backup.usable) << backup.reason.toStdString();
    EXPECT_EQ(backup.payments, 1);
    EXPECT_EQ(backup.lastPayment, QDate(2024, 9, 2));
}

// The program's first versions made the user index with another rule and wrote the receipt table's
// names without quotes: their files are backups of ours all the same. One rule of its own is not.
TEST_F(ReceiptStep, FormsOfTheFirstVersionsAreBackupsOfOurs)
{
    execute(db::Query("drop index use_username"));
    execute(db::Query("create index use_username on use (username collate nocase)"));
    EXPECT_TRUE(databasecheck::inspectBackup(file()).usable)
        << databasecheck::inspectBackup(file()).reason.toStdString();
    execute(db::Query("create table shouju (收据号 INTEGER, 学号 TEXT, 学期 TEXT, 日期 TEXT)"));
    execute(db::Query("create index shouju_payment on shouju (学号, 学期)"));
    execute(db::Query("PRAGMA user_version = 2"));
    EXPECT_TRUE(databasecheck::inspectBackup(file()).usable)
        << databasecheck::inspectBackup(file()).reason.toStdString();
    execute(db::Query("drop index use_username"));
    execute(db::Query("create index use_username on use (username collate binary)"));
    EXPECT_EQ(databasecheck::inspectBackup(file()).reason,
              QStringLiteral("文件中索引 use_username 的定义与本程序不符，不是本程序的数据库备份。"));
}

TEST_F(ReceiptStep, UpgradeAddsTheReceiptTableAndLeavesTheNineAsTheyAre)
{
    const Rows payments = rows(db::Query("select * from jf"));
    db::Database &database = db::Database::shared();
    database.setFile(file());
    ASSERT_TRUE(schema::upgrade(database));
    EXPECT_EQ(database.schemaVersion(), schema::currentVersion());
    // The tables of ours come after the nine, in the order of their steps.
    EXPECT_EQ(tables().mid(9),
              (QStringList{QStringLiteral("shouju"), QStringLiteral("xuexiao"), QStringLiteral("caozuojilu"),
                           QStringLiteral("caozuojilu_xuesheng"), QStringLiteral("daoru"),
                           QStringLiteral("daoruhang")}));
    EXPECT_EQ(database.columnNames(QStringLiteral("shouju")),
              (QStringList{QStringLiteral("收据号"), QStringLiteral("学号"), QStringLiteral("学期"),
                           QStringLiteral("日期"), QStringLiteral("作废")}));
    for (const schema::Table &table : schema::tables())
        EXPECT_EQ(database.columnNames(table.name), table.columnNames()) << table.name.toStdString();
    EXPECT_EQ(rows(db::Query("select * from jf")), payments);
    EXPECT_TRUE(databasecheck::check().usable);
    // Once is enough: a second run has nothing to do.
    ASSERT_TRUE(schema::upgrade(database));
    EXPECT_EQ(tables().count(QStringLiteral("shouju")), 1);
}

TEST_F(ReceiptStep, RefusedStepLeavesTheFileAtItsVersion)
{
    execute(db::Query("create view shouju as select 1"));
    db::Database &database = db::Database::shared();
    database.setFile(file());
    EXPECT_FALSE(schema::upgrade(database));
    EXPECT_EQ(rows(db::Query("PRAGMA user_version")), rowsOf({{"1"}}));
    EXPECT_FALSE(rows(db::Query("select name from sqlite_master where name = 'shouju_payment'")).size() > 0);
}

} // namespace
