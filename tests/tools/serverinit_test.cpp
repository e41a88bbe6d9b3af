#include "core/databasecheck.h"
#include "core/module1.h"
#include "core/password.h"
#include "core/schema.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"
#include "tools/firstoperator.h"
#include "tools/initerror.h"
#include "tools/newdatabase.h"
#include "tools/serverdatabase.h"

#include <QTemporaryDir>

#include <map>

namespace {

// quorvane-init on a server: the tables and the first operator, and an xs.mdb moved there. Each test
// has an empty schema of its own on the server.
class ServerInitTest : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        if (!runsOnServer())
            GTEST_SKIP() << "the server run only";
        for (const schema::Table &table : schema::everyTable())
            execute(db::Query(QStringLiteral("drop table \"%1\"").arg(table.name)));
        execute(db::Query("drop table quorvane_version"));
        server = Module1::location();
    }

    // A school in an xs.mdb of its own, as a one-desk office has it.
    QString schoolFile()
    {
        const QString path = source.filePath(QStringLiteral("xs.mdb"));
        createDatabaseFile(path, {QStringLiteral("boss"), password::protect(QStringLiteral("secret"))}, 40);
        return path;
    }
    std::map<QString, Rows> tablesOf(const db::Location &location)
    {
        db::Database::shared().setLocation(location);
        std::map<QString, Rows> all;
        for (const schema::Table &table : schema::everyTable())
            all[table.name] = rowsHere(QStringLiteral("select * from \"%1\" order by rowid").arg(table.name));
        return all;
    }
    Rows rowsHere(const QString &statement)
    {
        Rows result;
        auto set = db::Database::shared().open(db::Query(statement));
        for (; set && !set->eof(); set->moveNext()) {
            QStringList row;
            for (int i = 0; i < set->fieldCount(); ++i)
                row << set->text(i);
            result << row;
        }
        return result;
    }
    bool serverIsEmpty()
    {
        db::Database::shared().setLocation(server);
        for (const schema::Table &table : schema::everyTable())
            if (!db::Database::shared().columnNames(table.name).isEmpty())
                return false;
        return true;
    }

    QTemporaryDir source;
    db::Location server;
};

TEST_F(ServerInitTest, MakesTheTablesAndTheFirstOperatorTheProgramThenAccepts)
{
    createOnServer(server, {QStringLiteral("boss"), QStringLiteral("stored")}, std::nullopt);
    EXPECT_TRUE(databasecheck::check().usable) << databasecheck::check().reason.toStdString();
    EXPECT_EQ(rows(db::Query("select username, password, admin, qx1 from use")),
              rowsOf({{"boss", "stored", "y", ""}}));
    EXPECT_EQ(count(QStringLiteral("xj")), 0);
    // The schema the program has now, receipts included, so no desk upgrades it under another.
    EXPECT_EQ(db::Database::shared().schemaVersion(), schema::currentVersion());
    EXPECT_EQ(db::Database::shared().columnNames(schema::table::shouju), schema::receipts().columnNames());
}

TEST_F(ServerInitTest, CopyMovesEveryRowInItsOrder)
{
    const QString file = schoolFile();
    // Receipt numbers already given go along, so the next one on the server follows them.
    db::Database::shared().setFile(file);
    ASSERT_TRUE(db::Database::shared().execute(
        db::Query(QStringLiteral("insert into shouju select 7, 学号, 学期, 日期 from jf limit 1"))));
    const auto before = tablesOf(db::Location::ofFile(file));
    ASSERT_GT(before.at(QStringLiteral("cj")).size(), 0);
    ASSERT_EQ(before.at(schema::table::shouju).size(), 1);
    copyToServer(file, server);
    EXPECT_EQ(tablesOf(server), before);
    EXPECT_TRUE(databasecheck::check().usable);
}

TEST_F(ServerInitTest, DatabaseWithTheTablesAlreadyIsRefusedAndLeftAsItWas)
{
    createOnServer(server, {QStringLiteral("boss"), QStringLiteral("stored")}, std::nullopt);
    EXPECT_THROW(copyToServer(schoolFile(), server), InitError);
    EXPECT_EQ(count(QStringLiteral("use")), 1);
    EXPECT_EQ(count(QStringLiteral("xj")), 0);
    EXPECT_THROW(createOnServer(server, {QStringLiteral("other"), QStringLiteral("x")}, std::nullopt),
                 InitError);
    EXPECT_EQ(count(QStringLiteral("use")), 1);
}

// A value the server's typed column refuses (a fee kept as text in the file) stops the copy, and
// nothing of it stays: not even the tables.
TEST_F(ServerInitTest, CopyThatFailsHalfwayLeavesTheServerEmpty)
{
    const QString file = schoolFile();
    db::Database::shared().setFile(file);
    ASSERT_TRUE(db::Database::shared().execute(db::Query("update xuefei set 学费 = 'abc' where rowid = 1")));
    EXPECT_THROW(copyToServer(file, server), InitError);
    EXPECT_TRUE(serverIsEmpty());
}

} // namespace
