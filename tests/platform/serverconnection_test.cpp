#include "core/module1.h"
#include "platform/db/database.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/transaction.h"
#include "tests/support/testdatabase.h"

#include <QDate>
#include <QProcess>
#include <QThread>

#include <optional>

using db::Database;
using db::DatabaseUnavailable;
using db::Query;
using Cause = DatabaseUnavailable::Cause;

namespace {

// The server engine's own failures: a server that does not answer, a refused login, a connection
// that drops during the work.
class ServerConnectionTest : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        if (!runsOnServer())
            GTEST_SKIP() << "the server run only";
        useDatabase();
    }
    static Database &database() { return Database::shared(); }

    template <typename Fn> std::optional<DatabaseUnavailable> failureOf(Fn fn)
    {
        try {
            fn();
        } catch (const DatabaseUnavailable &failure) {
            return failure;
        }
        return std::nullopt;
    }
    bool writeOneClass()
    {
        return database().execute(
            Query(QStringLiteral("insert into class (班级) values (?)"), {QStringLiteral("计算机1班")}));
    }
};

TEST_F(ServerConnectionTest, TextHoldingANulIsRefusedNotStoredCutShort)
{
    const quint64 refused = database().refusedStatements();
    EXPECT_FALSE(database().execute(Query(QStringLiteral("insert into class (班级) values (?)"),
                                          {QStringLiteral("A") + QChar(0) + QStringLiteral("B")})));
    EXPECT_EQ(database().refusedStatements(), refused + 1);
    EXPECT_EQ(count(QStringLiteral("class")), 0);
    EXPECT_TRUE(writeOneClass());
}

// The server ended the connection between two actions (a restart, the network back): the next
// action's first statement finds out before it is sent, connects again, and goes through.
TEST_F(ServerConnectionTest, ConnectionDroppedBetweenActionsIsOpenedAgainBeforeTheNextStatement)
{
    const Rows before = rows(Query("select pg_backend_pid()"));
    dropServerConnection();
    EXPECT_FALSE(failureOf([this] { EXPECT_TRUE(writeOneClass()); }).has_value());
    EXPECT_EQ(count(QStringLiteral("class")), 1);
    EXPECT_NE(rows(Query("select pg_backend_pid()")), before);
    dropServerConnection();
    EXPECT_FALSE(failureOf([this] {
                     db::Transaction transaction;
                     EXPECT_TRUE(writeOneClass());
                     EXPECT_TRUE(transaction.commit());
                 }).has_value());
    EXPECT_EQ(count(QStringLiteral("class")), 2);
}

TEST_F(ServerConnectionTest, ConnectionDroppedInsideATransactionLeavesNothingOfIt)
{
    const auto failure = failureOf([this] {
        db::Transaction transaction;
        ASSERT_TRUE(writeOneClass());
        dropServerConnection();
        writeOneClass();
        transaction.commit();
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->cause(), Cause::ConnectionLost);
    EXPECT_EQ(count(QStringLiteral("class")), 0);
}

// The connection goes while the server stores the write (here the server's own session ends in its
// commit): the desk cannot know whether it was stored, and says so instead of "not done".
TEST_F(ServerConnectionTest, ConnectionLostInTheCommitLeavesTheOutcomeUnknown)
{
    execute(Query(
        "create function end_session() returns trigger language plpgsql as "
        "'begin perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); return null; end'"));
    execute(Query("create constraint trigger at_commit after insert on class deferrable initially deferred "
                  "for each row execute function end_session()"));
    const auto failure = failureOf([this] {
        db::Transaction transaction;
        ASSERT_TRUE(writeOneClass());
        transaction.commit();
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->cause(), Cause::OutcomeUnknown);
    // A write that commits by itself is its own commit.
    const auto alone = failureOf([this] { writeOneClass(); });
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->cause(), Cause::OutcomeUnknown);
    execute(Query("drop trigger at_commit on class"));
    EXPECT_EQ(count(QStringLiteral("class")), 0);
}

// Another desk holds a lock for longer than this desk waits: the write is told Locked, nothing of it
// stays, and once the other desk is done the next write goes through.
TEST_F(ServerConnectionTest, LockHeldPastTheWaitIsLockedAndTheNextWriteGoesThrough)
{
    const QString schema = rows(Query("select current_schema()")).value(0).value(0);
    QProcess otherDesk;
    otherDesk.start(QStringLiteral("psql"),
                    {QStringLiteral("-XAtqc"),
                     QStringLiteral("set search_path to \"%1\"; begin; lock table class in exclusive mode; "
                                    "select pg_sleep(20); commit")
                         .arg(schema)});
    const Query holder("select l.pid from pg_locks l join pg_class c on c.oid = l.relation "
                       "where c.relname = 'class' and c.relnamespace = current_schema()::regnamespace "
                       "and l.mode = 'ExclusiveLock' and l.granted");
    Rows held;
    for (int tries = 0; tries < 500 && (held = rows(holder)).isEmpty(); ++tries)
        QThread::msleep(20);
    ASSERT_EQ(held.size(), 1);
    const auto failure = failureOf([this] { writeOneClass(); });
    // The other desk is done: its session ends, and its lock with it.
    EXPECT_EQ(rows(Query(QStringLiteral("select pg_terminate_backend(?)"), {held[0][0].toInt()})),
              rowsOf({{"1"}}));
    ASSERT_TRUE(otherDesk.waitForFinished(10000));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->cause(), Cause::Locked);
    EXPECT_EQ(count(QStringLiteral("class")), 0);
    EXPECT_TRUE(writeOneClass());
}

TEST_F(ServerConnectionTest, ServerThatDoesNotAnswerIsUnreachable)
{
    db::Location nowhere = Module1::location();
    nowhere.host = dir();
    nowhere.port = QStringLiteral("5999");
    database().setLocation(nowhere);
    const auto failure = failureOf([this] { writeOneClass(); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->cause(), Cause::ServerUnreachable);
    EXPECT_EQ(failure->file(), nowhere.describe());
}

TEST_F(ServerConnectionTest, UnknownDatabaseIsMissingAndUnknownUserARefusedLogin)
{
    db::Location unknown = Module1::location();
    unknown.dbname = QStringLiteral("no_such_school");
    database().setLocation(unknown);
    EXPECT_EQ(failureOf([this] { writeOneClass(); })->cause(), Cause::DatabaseMissing);
    unknown = Module1::location();
    unknown.user = QStringLiteral("no_such_operator");
    database().setLocation(unknown);
    EXPECT_EQ(failureOf([this] { writeOneClass(); })->cause(), Cause::LoginRefused);
}

// What SQLite's rowid gives the result sets comes from the server's own key column, which the
// rows of "select *" and the column lists leave out.
TEST_F(ServerConnectionTest, KeyColumnStaysHiddenFromStarAndColumnLists)
{
    insert(QStringLiteral("kaoshileixing"), {QStringLiteral("期中")});
    EXPECT_EQ(rows(Query("select * from kaoshileixing")), rowsOf({{"期中"}}));
    EXPECT_EQ(rows(Query("select rowid, * from kaoshileixing")), rowsOf({{"1", "期中"}}));
    EXPECT_EQ(database().columnNames(QStringLiteral("kaoshileixing")), textsOf({"类型"}));
    auto set = database().open(Query("select * from kaoshileixing"));
    ASSERT_TRUE(set && set->isUpdatable());
    EXPECT_EQ(set->fieldCount(), 1);
    ASSERT_FALSE(set->eof());
    set->setValue(0, QStringLiteral("期末"));
    EXPECT_TRUE(set->write());
    set->addNew();
    set->setValue(0, QStringLiteral("补考"));
    EXPECT_TRUE(set->write());
    EXPECT_EQ(rows(Query("select 类型 from kaoshileixing order by rowid")), rowsOf({{"期末"}, {"补考"}}));
}

// Bound values keep their kinds in the server's typed columns; a date is ISO text, and one with no
// ISO form is refused with nothing written.
TEST_F(ServerConnectionTest, BoundValuesAreStoredInTheColumnsKinds)
{
    ASSERT_TRUE(database().execute(
        Query(QStringLiteral("insert into jf (学号, 交费, 欠费, 日期) values (?, ?, ?, ?)"),
              {QStringLiteral("07001"), 2600, 2.5, QDate(2024, 9, 1)})));
    EXPECT_EQ(
        rows(Query(
            "select typeof(学号), typeof(交费), 交费, typeof(欠费), 欠费, 日期, typeof(操作员) from jf")),
        rowsOf({{"text", "real", "2600", "real", "2.5", "2024-09-01", "null"}}));
    auto set = database().open(Query("select 交费, count(*) from jf group by 交费"));
    ASSERT_TRUE(set && !set->eof());
    EXPECT_EQ(set->value(0), QVariant(2600.0));
    EXPECT_EQ(set->value(1), QVariant(qlonglong(1)));
    for (const QDate &date : {QDate(-2024, 1, 1), QDate(10000, 1, 1)})
        EXPECT_FALSE(database().execute(Query(QStringLiteral("insert into jf (日期) values (?)"), {date})));
    EXPECT_EQ(count(QStringLiteral("jf")), 1);
}

// "?" inside a string, a quoted name or a comment is text, not a placeholder: the server takes the
// statement with exactly the values given.
TEST_F(ServerConnectionTest, PlaceholdersOutsideLiteralsOnly)
{
    EXPECT_EQ(rows(Query(QStringLiteral("select '?', ? as \"a?\", E'\\'?' /* ? /* ? */ ? */, $$?$$, "
                                        "$t$ ? $$ ? $t$, ? -- ?\n"),
                         {QStringLiteral("x"), QStringLiteral("y")})),
              rowsOf({{"?", "x", "'?", "?", " ? $$ ? ", "y"}}));
}

} // namespace
