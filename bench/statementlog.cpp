#include "bench/statementlog.h"

#include <sqlite3.h>

namespace bench::statementlog {
namespace {

bool recording = false;
QStringList logged;

int traced(unsigned event, void *, void *statement, void *)
{
    if (event != SQLITE_TRACE_STMT || !recording)
        return 0;
    auto *prepared = static_cast<sqlite3_stmt *>(statement);
    // A statement run from within another (a trigger's) is part of the one that ran it.
    if (char *expanded = sqlite3_expanded_sql(prepared)) {
        logged << QString::fromUtf8(expanded);
        sqlite3_free(expanded);
    }
    return 0;
}

int watch(sqlite3 *connection, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, traced, nullptr);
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
    logged.clear();
    recording = true;
}

QStringList stop()
{
    recording = false;
    return std::exchange(logged, {});
}

} // namespace bench::statementlog
