#pragma once

#include <QStringList>

struct sqlite3;

// What the program's own connection ran during an action, each statement with its bound values
// written in, so that the bare SQLite C API can run the very same statements beside it.
namespace bench::statementlog {

// Watches every connection opened from now on; call once, before the data layer opens its own.
void install();
// A connection of the benchmarks' own, whose statements are not wanted in the log.
void ignore(sqlite3 *connection);

struct Logged
{
    QStringList statements;
    // The rows those statements gave the program.
    int rows = 0;
};

void start();
Logged stop();

} // namespace bench::statementlog
