/*
 * Runs statements directly on the SQLite C API, on a connection of its own. The constructor opens
 * the file and gives the connection the sort order and, for writing, the journal settings the
 * statements need. Every read goes through eachRow(), which prepares, binds, steps and finalizes;
 * readAll(), replay() and replayInto() differ only in what they do with the fields of a row.
 * Errors are thrown as std::runtime_error.
 */
#include "bench/baresqlite.h"

#include "bench/statementlog.h"
#include "platform/db/pinyinorder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace bench {

BareSqlite::BareSqlite(const QString &file, Mode mode)
{
    // Without the lock around each call, as the program opens its connection.
    const int flags =
        (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.toUtf8().constData(), &connection_, flags, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the benchmark database");
    statementlog::ignore(connection_);
    // A lock held by another connection to the file is waited for up to 5 seconds before a
    // statement fails as busy.
    sqlite3_busy_timeout(connection_, 5000);
    // The program's statements sort Chinese text by the order its own connection has.
    if (db::pinyin::registerOn(connection_) != SQLITE_OK)
        throw std::runtime_error("cannot register the pinyin order");
    if (mode == Mode::ReadWrite)
        for (const char *statement :
             {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL", "PRAGMA secure_delete=ON"})
            sqlite3_exec(connection_, statement, nullptr, nullptr, nullptr);
}

BareSqlite::~BareSqlite()
{
    // sqlite3_close() refuses while a statement is still open, so each one has to be finalized
    // before this.
    sqlite3_close(connection_);
}

int BareSqlite::readAll(const QString &statement, const QStringList &values, Fields fields)
{
    return eachRow(statement, values, [fields](sqlite3_stmt *row, int) {
        const int columns = sqlite3_column_count(row);
        for (int column = 0; column < columns; ++column) {
            const auto *field = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
            // The length is asked for after sqlite3_column_text(), so it counts the bytes of the
            // UTF-8 text just made. DoNotOptimize keeps the compiler from dropping reads whose
            // results nobody uses.
            if (fields == Fields::QStrings)
                benchmark::DoNotOptimize(QString::fromUtf8(field, sqlite3_column_bytes(row, column)));
            else
                benchmark::DoNotOptimize(field);
        }
    });
}

// Only the first statement in the text is run, as the rest is not asked back from the prepare
// call. The row handed over is valid only during the callback.
int BareSqlite::eachRow(const QString &statement, const QStringList &values, const Row &row)
{
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = statement.toUtf8();
    if (sqlite3_prepare_v2(connection_, text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(connection_));
    // A text of comments only prepares to no statement: nothing the program could have run.
    if (!prepared)
        throw std::runtime_error("not a statement: " + text.toStdString());
    // SQLITE_STATIC makes SQLite use these bytes without copying them, so the list has to live
    // until the last step. Growing the list moves the QByteArray objects but not the bytes they
    // point to.
    QList<QByteArray> bound;
    for (const QString &value : values) {
        bound << value.toUtf8();
        // The size after the append is the parameter's number, since SQLite counts from 1: the
        // first value goes to parameter 1.
        sqlite3_bind_text(prepared, int(bound.size()), bound.last().constData(), int(bound.last().size()),
                          SQLITE_STATIC);
    }
    int rows = 0;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(prepared)) == SQLITE_ROW)
        row(prepared, rows++);
    // Finalized before the result is tested, so that a failed step does not leave the statement
    // open when the exception is thrown.
    sqlite3_finalize(prepared);
    if (stepped != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(connection_));
    return rows;
}

// Nothing is bound, so the statements have to carry their values in the text; a parameter left
// open would read as NULL.
int BareSqlite::replay(const QStringList &statements)
{
    int rows = 0;
    for (const QString &statement : statements)
        rows += readAll(statement, {}, Fields::QStrings);
    return rows;
}

} // namespace bench

namespace bench {

BareSqlite::Rows BareSqlite::replayInto(const QStringList &statements)
{
    Rows rows;
    for (const QString &statement : statements)
        eachRow(statement, {}, [&rows](sqlite3_stmt *row, int) {
            // The fields are copied because SQLite's text pointers last only until the next step.
            QStringList fields;
            const int columns = sqlite3_column_count(row);
            for (int column = 0; column < columns; ++column)
                fields << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
                                            sqlite3_column_bytes(row, column));
            rows << fields;
        });
    return rows;
}

} // namespace bench
