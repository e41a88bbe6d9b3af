#include "bench/statementlog.h"

#include <QSet>

#include <sqlite3.h>

#include <string_view>

namespace bench::statementlog {
namespace {

bool recording = false;
Logged logged;
// The statements run from within another, whose rows are the other's business.
QSet<const void *> nested;
const void *running = nullptr;

int traced(unsigned event, void *, void *statement, void *text)
{
    if (!recording)
        return 0;
    if (event == SQLITE_TRACE_ROW) {
        if (!nested.contains(statement))
            ++logged.rows;
        return 0;
    }
    // A statement run from within another (a pragma's behind a table-valued function, or a trigger's,
    // which runs as part of the statement itself) belongs to the one that ran it: SQLite traces it with
    // its text as a comment.
    if (std::string_view(static_cast<const char *>(text)).starts_with("--")) {
        if (statement != running)
            nested.insert(statement);
        return 0;
    }
    running = statement;
    nested.remove(statement);
    if (char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement))) {
        logged.statements << QString::fromUtf8(expanded);
        sqlite3_free(expanded);
    }
    return 0;
}

int watch(sqlite3 *connection, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, traced, nullptr);
    return SQLITE_OK;
}

} // namespace

void install()
{
    // The signature sqlite3_auto_extension takes is the historical void(*)(void).
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(reinterpret_cast<void *>(watch)));
}

void ignore(sqlite3 *connection)
{
    sqlite3_trace_v2(connection, 0, nullptr, nullptr);
}

void start()
{
    logged = {};
    nested.clear();
    running = nullptr;
    recording = true;
}

Logged stop()
{
    recording = false;
    return std::exchange(logged, {});
}

} // namespace bench::statementlog
