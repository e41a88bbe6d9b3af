#include "core/databasecheck.h"
#include "core/module1.h"
#include "core/password.h"
#include "core/schema.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "tests/support/testdatabase.h"
#include "tools/firstoperator.h"
#include "tools/initerror.h"
#include "tools/newdatabase.h"
#include "tools/serverdatabase.h"

#include <QTemporaryDir>

#include <map>
#include <ostream>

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
    ASSERT_TRUE(db::Database::shared().execute(db::Query(
        QStringLiteral("insert into shouju (收据号, 学号, 学期, 日期) select 7, 学号, 学期, 日期 from jf "
                       "limit 1"))));
    const auto before = tablesOf(db::Location::ofFile(file));
    ASSERT_GT(before.at(QStringLiteral("cj")).size(), 0);
    ASSERT_EQ(before.at(schema::table::shouju).size(), 1);
    copyToServer(file, server);
    EXPECT_EQ(tablesOf(server), before);
    EXPECT_TRUE(databasecheck::check().usable);
}

// A file from before the void mark: its receipts go along as they are, and the server brings them up
// to this version as the program brings up a file; the file itself stays as it was.
TEST_F(ServerInitTest, CopyOfAFileFromBeforeTheVoidMarkIsUpgradedOnTheServer)
{
    const QString file = schoolFile();
    db::Database &database = db::Database::shared();
    database.setFile(file);
    for (const char *statement :
         {"drop table shouju", "create table shouju (收据号 INTEGER, 学号 TEXT, 学期 TEXT, 日期 TEXT)",
          "insert into shouju select 1, 学号, 学期, 日期 from jf order by rowid limit 1",
          "insert into shouju values (2, 'gone', '2007---2008年度第一学期', '2007-09-01')",
          "drop table xuexiao", "drop table caozuojilu", "drop table caozuojilu_xuesheng", "drop table daoru",
          "drop table daoruhang", "PRAGMA user_version = 2"})
        ASSERT_TRUE(database.execute(db::Query(statement))) << statement;
    const Rows standing =
        rowsHere(QStringLiteral("select 收据号, 学号, 学期, 日期, '' from shouju where 收据号 = 1"));
    ASSERT_EQ(standing.size(), 1);
    Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
    copyToServer(file, server);
    Clock::reset();
    database.setLocation(server);
    EXPECT_EQ(database.schemaVersion(), schema::currentVersion());
    EXPECT_EQ(database.columnNames(schema::table::shouju), schema::receipts().columnNames());
    EXPECT_EQ(rowsHere(QStringLiteral("select * from shouju order by 收据号")),
              standing + rowsOf({{"2", "gone", "2007---2008年度第一学期", "2007-09-01", "2025-03-04"}}));
    EXPECT_TRUE(databasecheck::check().usable);
    database.setFile(file);
    EXPECT_EQ(database.schemaVersion(), 2);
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

// A file the copy cannot take, and how it is made from a good one.
struct UnfitFile
{
    const char *name;
    const char *spoil;

    friend void PrintTo(const UnfitFile &unfit, std::ostream *os) { *os << unfit.name; }
};

class RefusedCopy : public ServerInitTest, public ::testing::WithParamInterface<UnfitFile>
{
};

// The copy stops, and nothing of it stays: not even the tables.
TEST_P(RefusedCopy, LeavesTheServerEmpty)
{
    const QString file = schoolFile();
    db::Database::shared().setFile(file);
    ASSERT_TRUE(db::Database::shared().execute(db::Query(GetParam().spoil)));
    EXPECT_THROW(copyToServer(file, server), InitError);
    EXPECT_TRUE(serverIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedCopy,
    ::testing::Values(
        // A value the server's typed column refuses: a fee kept as text in the file, found halfway.
        UnfitFile{"FeeKeptAsText", "update xuefei set 学费 = 'abc' where rowid = 1"},
        // Its tables may hold what this program does not know of.
        UnfitFile{"NewerVersion", "PRAGMA user_version = 99"}),
    [](const ::testing::TestParamInfo<UnfitFile> &shown) { return std::string(shown.param.name); });

} // namespace
