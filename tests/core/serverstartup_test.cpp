/*
 * Checks the message that databasecheck::check() gives when the desk cannot use its PostgreSQL
 * server. Each case writes a quorvane.ini and a passfile into the test folder, runs the check and
 * compares the whole text, which names the server, the cause and what to look at. The cases need a
 * real server, so one OwnServer is started for the whole suite, and outside the server run they
 * are skipped. The settings must be on disk before the check is made.
 */
#include "core/databasecheck.h"
#include "core/module1.h"
#include "platform/db/database.h"
#include "tests/support/ownserver.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

// How the desk's start-up goes wrong against a server that wants a password, and what the start-up
// message says: the server, the cause in Chinese, what the school's IT person checks.
struct StartupCase
{
    const char *name;
    const char *dbname;
    const char *user;
    const char *passfileDatabase; // the database field of the passfile's one line
    bool passwordEscaped;         // ":" and "\" written as "\:" and "\\"
    bool wrongPassword;
    QFileDevice::Permissions mode;
    const char *reason; // after "无法使用数据库服务器 <server>："; %1 is the passfile
};

void PrintTo(const StartupCase &startup, std::ostream *os)
{
    *os << startup.name;
}

// Mode 0600, which the message of PassfileOpenToOthers asks for; that case adds reading for group
// and others, making it 0644.
constexpr QFileDevice::Permissions privateMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

class ServerStartup : public TestDatabase, public ::testing::WithParamInterface<StartupCase>
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once before the first case, so all cases share one server. Outside the server run
        // the pointer stays null.
        if (runsOnServer())
            server = new OwnServer;
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        TestDatabase::SetUp();
        // Must come before the first use of server, which is null in that run.
        if (!runsOnServer())
            GTEST_SKIP() << "the server run only";
        // Reports a server that could not be set up under its own text, instead of as a wrong
        // message in each case.
        ASSERT_TRUE(server->problem().isEmpty()) << server->problem().toStdString();
    }
    void TearDown() override
    {
        // Closed before the base class tears down, so that no connection made with this case's
        // settings carries over to the next.
        db::Database::shared().close();
        TestDatabase::TearDown();
    }

    // The desk's quorvane.ini and its passfile as the case has them.
    QString writeSetting(const StartupCase &startup)
    {
        const QString passfile = QDir(dir()).filePath(QStringLiteral("desk.pgpass"));
        QFile secret(passfile);
        EXPECT_TRUE(secret.open(QIODevice::WriteOnly));
        const QString password =
            startup.wrongPassword ? QStringLiteral("guessed") : QString::fromLatin1(OwnServer::password);
        // In a passfile ":" separates the fields and "\" escapes, so a password containing them
        // has to be escaped. Leaving that out on purpose is what PasswordNotEscaped tests.
        secret.write(server
                         ->passfileLine(QString::fromUtf8(startup.passfileDatabase),
                                        startup.passwordEscaped ? OwnServer::escaped(password) : password)
                         .toUtf8());
        secret.close();
        // Set once the file is written and closed, because creating it applies the process's
        // default mode.
        EXPECT_TRUE(secret.setPermissions(startup.mode));
        QFile ini(QDir(dir()).filePath(QStringLiteral("quorvane.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The host is the server's folder, which PostgreSQL clients take as the directory of a
        // Unix socket. The four texts are put in by one arg call, so a "%" inside a path is not
        // taken for a placeholder.
        ini.write(QStringLiteral(
                      "[database]\nengine=postgresql\nhost=%1\nport=5432\ndbname=%2\nuser=%3\npassfile=%4\n")
                      .arg(server->folder(), QString::fromUtf8(startup.dbname),
                           QString::fromUtf8(startup.user), passfile)
                      .toUtf8());
        return passfile;
    }

    static OwnServer *server;
};

// A static member that is not inline needs this definition outside the class.
OwnServer *ServerStartup::server = nullptr;

TEST_P(ServerStartup, IsToldWithTheServerAndWhatToCheck)
{
    const StartupCase &startup = GetParam();
    const QString passfile = writeSetting(startup);
    const databasecheck::Result result = databasecheck::check();
    EXPECT_FALSE(result.usable);
    // For DatabaseMissing the text begins with the folder, then ":5432/no_such_school：", then the
    // reason. replace puts the passfile's path in at every %1, and PassfileOpenToOthers has two.
    EXPECT_EQ(result.reason,
              QStringLiteral("无法使用数据库服务器 %1/%2：")
                      .arg(server->folder() + QStringLiteral(":5432"), QString::fromUtf8(startup.dbname)) +
                  QString::fromUtf8(startup.reason).replace(QStringLiteral("%1"), passfile));
}

// Shared by two cases: a wrong password and one cut short at an unescaped ":" look the same to the
// server, so the advice has to cover both.
const char *const refusedPassword =
    "服务器拒绝了口令。请检查口令文件 %1 中这个用户的口令是否正确（口令中的 : 和 \\ "
    "要写成 \\: 和 \\\\）。";

// Each case gets past the checks before its own. "*" in the passfile stands for every database, so
// DatabaseMissing and UserNotLetIn are turned away by the server and not for want of a matching
// line, as NoLineForTheDatabase is with "other". NoTables logs in properly and fails only at the
// table xj.
INSTANTIATE_TEST_SUITE_P(
    Causes, ServerStartup,
    ::testing::Values(
        StartupCase{"WrongPassword", "quorvane", "quorvane", "quorvane", true, true, privateMode,
                    refusedPassword},
        // The password's ":" unescaped ends it early.
        StartupCase{"PasswordNotEscaped", "quorvane", "quorvane", "quorvane", false, false, privateMode,
                    refusedPassword},
        StartupCase{"PassfileOpenToOthers", "quorvane", "quorvane", "quorvane", true, false,
                    privateMode | QFileDevice::ReadGroup | QFileDevice::ReadOther,
                    "口令文件 %1 不能用。它要存在、属于运行本程序的用户，且权限为 0600（chmod 600 %1）。"},
        StartupCase{
            "NoLineForTheDatabase", "quorvane", "quorvane", "other", true, false, privateMode,
            "服务器要求口令，但口令文件 %1 "
            "中没有与这台服务器相符的一行。请检查其中有没有“主机:端口:数据库:用户:"
            "口令”一行与 quorvane.ini 的 host、port、dbname 和 user 相符（口令中的 : 和 \\ 要写成 \\: 和 "
            "\\\\）。"},
        StartupCase{"DatabaseMissing", "no_such_school", "quorvane", "*", true, false, privateMode,
                    "服务器上没有这个数据库。请检查 quorvane.ini 中的 dbname，或先在服务器上建立数据库。"},
        StartupCase{"UserNotLetIn", "quorvane", "intruder", "*", true, false, privateMode,
                    "服务器不允许这台工作台以这个用户登录。请检查：quorvane.ini 中的 user "
                    "在服务器上是否存在；服务器的 "
                    "pg_hba.conf "
                    "中是否有一行允许这台工作台的地址、这个数据库和这个用户（改后要重新加载服务器配置）。"},
        StartupCase{
            "NoTables", "quorvane", "quorvane", "quorvane", true, false, privateMode,
            "数据库缺少数据表 xj，或其列与本程序不符。请在一台工作台上用 quorvane-init --engine postgresql "
            "建表和第一位超级用户，或用 quorvane-init --copy-to-server 把已有的 xs.mdb 搬到服务器。"}),
    [](const ::testing::TestParamInfo<StartupCase> &named) { return std::string(named.param.name); });

} // namespace
