#include "core/databasecheck.h"
#include "core/module1.h"
#include "core/schema.h"
#include "platform/db/database.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/transaction.h"
#include "tests/support/ownserver.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <optional>

using db::Database;
using db::DatabaseUnavailable;
using db::Query;

namespace {

// The desk works with a server of the test's own, which the test restarts, or whose database it
// drops and makes again, while the desk stays open.
class ServerRestartTest : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        if (!runsOnServer())
            GTEST_SKIP() << "the server run only";
        server = std::make_unique<OwnServer>();
        ASSERT_TRUE(server->problem().isEmpty()) << server->problem().toStdString();
        const QString passfile = QDir(dir()).filePath(QStringLiteral("desk.pgpass"));
        QFile secret(passfile);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write(server
                         ->passfileLine(QStringLiteral("quorvane"),
                                        OwnServer::escaped(QString::fromLatin1(OwnServer::password)))
                         .toUtf8());
        secret.close();
        ASSERT_TRUE(secret.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        database().setLocation(server->location(passfile));
        ASSERT_TRUE(schema::upgrade(database()));
    }
    void TearDown() override
    {
        database().close();
        TestDatabase::TearDown();
    }
    static Database &database() { return Database::shared(); }

    // One save as a screen's store makes it: the write lock, the row, the commit.
    std::optional<DatabaseUnavailable> save(const char *className)
    {
        try {
            db::Transaction transaction;
            if (!database().execute(Query(QStringLiteral("insert into class (班级) values (?)"),
                                          {QString::fromUtf8(className)})) ||
                !transaction.commit())
                ADD_FAILURE() << "refused: " << className;
        } catch (const DatabaseUnavailable &failure) {
            return failure;
        }
        return std::nullopt;
    }
    QStringList classes()
    {
        QStringList names;
        auto set = database().open(Query("select 班级 from class order by rowid"));
        for (; set && !set->eof(); set->moveNext())
            names << set->text(0);
        return names;
    }

    std::unique_ptr<OwnServer> server;
};

// The school's server restarts (an update, the machine rebooted) between two saves at a desk that
// stayed open: the second save goes through as the first did, and nobody is told anything.
TEST_F(ServerRestartTest, RestartBetweenTwoSavesLosesNoSaveAndTellsNothing)
{
    EXPECT_FALSE(save("计算机1班").has_value());
    ASSERT_TRUE(server->restart()) << server->problem().toStdString();
    const auto failure = save("计算机2班");
    EXPECT_FALSE(failure.has_value()) << failure->detail().toStdString();
    EXPECT_EQ(classes(), textsOf({"计算机1班", "计算机2班"}));
}

// The database was dropped and made again under a running desk (a restore into a new database):
// the desk refuses to write into it and tells that the database, not a file, was replaced.
TEST_F(ServerRestartTest, DatabaseMadeAgainUnderTheDeskIsTheDatabaseReplaced)
{
    EXPECT_FALSE(save("计算机1班").has_value());
    ASSERT_TRUE(server->run(QStringLiteral("drop database quorvane with (force)")));
    ASSERT_TRUE(server->run(QStringLiteral("create database quorvane")));
    const auto failure = save("计算机2班");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->cause(), DatabaseUnavailable::Cause::Replaced);
    EXPECT_EQ(
        databasecheck::describe(*failure),
        QStringLiteral(
            "无法使用数据库服务器 %1：程序运行期间服务器上的数据库被换掉了（删除后重建，或从备份恢复）。"
            "请关闭程序后重新启动。")
            .arg(database().location().describe()));
}

} // namespace
