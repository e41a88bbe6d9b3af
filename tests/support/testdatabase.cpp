/*
 * Gives each test a database of its own, either a file in a temporary program directory or a
 * schema on a PostgreSQL server, and offers helpers to fill, read and disturb it. SetUp resets the
 * shared state and creates the tables; TearDown closes the connection and resets the state again.
 * Helpers go through the one shared database object and call useDatabase() first, so they reach
 * the test's own tables even after the test has pointed that object elsewhere.
 */
#include "tests/support/testdatabase.h"

#include "core/module1.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/school.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "reports/dataenv1.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace {

// The server run (scripts/server-tests.sh) points libpq at a throw-away server through the
// PostgreSQL environment; each test then gets a schema of its own on it instead of a file.
bool onServer()
{
    // Being set is enough; the variable's value is not looked at.
    return qEnvironmentVariableIsSet("QUORVANE_TEST_SERVER");
}

// Names no host, user or database, which leaves these to the PostgreSQL environment. With an empty
// name it serves for work outside the test's schema, namely creating and dropping it.
db::Location serverWithout(const QString &schemaName)
{
    db::Location server;
    server.engine = db::Location::Engine::Postgresql;
    server.schema = schemaName;
    return server;
}

} // namespace

bool TestDatabase::runsOnServer()
{
    return onServer();
}

void TestDatabase::SetUp()
{
    ASSERT_TRUE(directory_.isValid());
    Module1::resetSharedState();
    school::forget();
    Module1::setProgramDir(dir());
    password::setIterations(1000);
    db::Database::shared().setBusyTimeout(200);
    if (!onServer()) {
        ASSERT_EQ(schema::createDatabase(file()), schema::CreateResult::Created);
        return;
    }
    // The process id keeps test programs running side by side apart, the counter the tests within
    // one program: test_4711_1, then test_4711_2.
    static int made = 0;
    schema_ = QStringLiteral("test_%1_%2").arg(::getpid()).arg(++made);
    // The test's schema reaches the code under test as a setting would: through the ini file in
    // the program directory, which readSetting() loads and Module1::location() then reflects. The
    // file is closed first so that its content is on disk.
    QFile ini(QDir(dir()).filePath(QStringLiteral("quorvane.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[database]\nengine=postgresql\nschema=" + schema_.toUtf8() + "\n");
    ini.close();
    Module1::readSetting();
    db::Database &database = db::Database::shared();
    // The schema does not exist yet, so it is created over a location that does not name it; only
    // then does the connection move to the test's location, where upgrade() makes the tables.
    database.setLocation(serverWithout({}));
    ASSERT_TRUE(database.execute(db::Query(QStringLiteral("create schema %1").arg(schema_))));
    database.setLocation(Module1::location());
    ASSERT_TRUE(schema::upgrade(database));
    // The tests ask SQLite's typeof() what kind a value was stored as; the server answers alike.
    ASSERT_TRUE(database.execute(db::Query(
        "create function typeof(anyelement) returns text language sql immutable as $$ select case "
        "when $1 is null then 'null' when pg_typeof($1) in ('double precision'::regtype, 'real'::regtype, "
        "'numeric'::regtype) then 'real' when pg_typeof($1) in ('bigint'::regtype, 'integer'::regtype, "
        "'smallint'::regtype) then 'integer' when pg_typeof($1) = 'bytea'::regtype then 'blob' else 'text' "
        "end $$")));
}

void TestDatabase::TearDown()
{
    // A print leaves its result set open until the next print; this test's database goes away now.
    reports::DataEnv1::shared().closeAll();
    db::Database &database = db::Database::shared();
    database.close();
    // schema_ is filled in on a server run only. The connection is closed and reopened without the
    // schema before dropping it; cascade takes the tables and everything else in it along.
    if (!schema_.isEmpty()) {
        database.setLocation(serverWithout({}));
        database.execute(db::Query(QStringLiteral("drop schema %1 cascade").arg(schema_)));
        database.close();
    }
    // Leaves the shared object without this test's file, whose directory is deleted together with
    // the fixture.
    database.setFile(QString());
    Module1::resetSharedState();
    school::forget();
}

void TestDatabase::dropServerConnection()
{
    // Asked over the shared connection, so the answer is the number of the very server process
    // that has to end.
    const Rows backend = rows(db::Query("select pg_backend_pid()"));
    ASSERT_EQ(backend.size(), 1);
    // Ended from another connection, so this one learns of it only when it next speaks; the end is
    // waited for, as a restart is over before the next action.
    QProcess psql;
    // psql finds the server through the PostgreSQL environment. The second argument lets the
    // server wait up to 10,000 ms for the process to be gone.
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-XAtqc"),
                QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(backend[0][0])});
    ASSERT_TRUE(psql.waitForFinished(10000));
    ASSERT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
}

int TestDatabase::waitingForTheWriteLock()
{
    // Counts advisory locks that are asked for but not yet granted. The hash of the schema's name
    // limits this to the current test, as others on the same server have schemas of their own. The
    // cast is needed because hashtext gives a signed number and objid is an unsigned one.
    const Rows waiting =
        rows(db::Query("select count(*) from pg_locks where locktype = 'advisory' and not granted "
                       "and objid = hashtext(current_schema())::oid"));
    // -1 tells a failed query from zero waiting programs.
    return waiting.size() == 1 ? waiting[0][0].toInt() : -1;
}

void TestDatabase::useDatabase()
{
    db::Database::shared().setLocation(onServer() ? Module1::location() : db::Location::ofFile(file()));
}

QString TestDatabase::file() const
{
    return directory_.filePath(QStringLiteral("xs.mdb"));
}

void TestDatabase::insert(const QString &table, const QVariantList &row)
{
    // Three values give "?,?,?". The statement names no columns, so the row must hold a value for
    // each column of the table.
    const QString marks = QStringList(row.size(), QStringLiteral("?")).join(QLatin1Char(','));
    useDatabase();
    db::Database &database = db::Database::shared();
    ASSERT_TRUE(
        database.execute(db::Query(QStringLiteral("insert into \"%1\" values (%2)").arg(table, marks), row)))
        << table.toStdString();
}

QStringList textsOf(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts)
        result << QString::fromUtf8(text);
    return result;
}

Rows rowsOf(std::initializer_list<std::initializer_list<const char *>> rows)
{
    Rows result;
    for (const auto &row : rows)
        result << textsOf(row);
    return result;
}

// Drops every row equal to one in gone, duplicates included: a, b, a without a leaves b. A row in
// gone that was not there to begin with goes unnoticed.
Rows without(const Rows &rows, const Rows &gone)
{
    Rows kept;
    for (const QStringList &row : rows) {
        if (!gone.contains(row))
            kept << row;
    }
    return kept;
}

Rows TestDatabase::rows(const db::Query &query)
{
    useDatabase();
    db::Database &database = db::Database::shared();
    Rows result;
    // A statement that cannot be opened yields no rows and does not fail the test by itself, so
    // the caller cannot tell it from an empty result.
    auto set = database.open(query);
    if (!set)
        return result;
    for (; !set->eof(); set->moveNext()) {
        QStringList row;
        for (int i = 0; i < set->fieldCount(); ++i)
            row << set->text(i);
        result << row;
    }
    return result;
}

int TestDatabase::count(const QString &table)
{
    const auto result = rows(db::Query(QStringLiteral("select count(*) from \"%1\"").arg(table)));
    // count(*) always returns one row, so an empty result means that the query failed.
    return result.isEmpty() ? -1 : result.first().first().toInt();
}

void TestDatabase::execute(const db::Query &statement)
{
    useDatabase();
    db::Database &database = db::Database::shared();
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(database.execute(statement)) << statement.text.toStdString();
}

void TestDatabase::refuseStatements(const char *event)
{
    if (onServer()) {
        // "before update on xj [when …]" as a server trigger: a function that raises, fired by each
        // statement, or by each row the condition holds for.
        static int refusals = 0;
        // The server needs a function for the trigger to call, and the counter gives each refusal
        // its own name, used for both.
        const QString name = QStringLiteral("refuse_%1").arg(++refusals);
        execute(db::Query(QStringLiteral("create function %1() returns trigger language plpgsql as "
                                         "'begin raise exception ''refused''; end'")
                              .arg(name)));
        const QString text = QString::fromUtf8(event);
        // In "before update on xj when new.a = 1" the text is cut at " when ", whose six
        // characters are dropped, giving "before update on xj for each row when (new.a = 1)".
        // PostgreSQL wants the parentheses, and new can be used only in a row trigger.
        const qsizetype when = text.indexOf(QLatin1String(" when "));
        const QString fired =
            when < 0 ? QStringLiteral("%1 for each statement").arg(text)
                     : QStringLiteral("%1 for each row when (%2)").arg(text.left(when), text.mid(when + 6));
        execute(db::Query(QStringLiteral("create trigger %1 %2 execute function %1()").arg(name, fired)));
        return;
    }
    // SQLite takes the event text as it is, condition included. The quotes allow a trigger name
    // with spaces, and raise(abort) undoes the refused statement but leaves earlier ones of the
    // transaction in place.
    const QString trigger =
        QStringLiteral("create trigger \"refuse %1\" %1 begin select raise(abort, 'refused'); end");
    execute(db::Query(trigger.arg(QString::fromUtf8(event))));
}
