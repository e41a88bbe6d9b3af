#pragma once

#include "platform/db/location.h"

#include <QString>

#include <optional>

struct FirstOperator;

// The server side of quorvane-init: the nine tables and the first super user on a PostgreSQL
// server, and moving an existing xs.mdb there. Each runs in one transaction on the server, so a run
// that stops at any point leaves the server database as empty as it found it. A database that
// already holds any of the tables is refused and left as it was. Throws InitError, and
// db::DatabaseUnavailable when the server cannot be reached.

// Refuses, before anything is asked, a server that cannot be reached and a database that holds a table.
void checkServer(const db::Location &server);

void createOnServer(const db::Location &server, const FirstOperator &admin, std::optional<int> demoStudents);

// Copies every row of the file's nine tables and its receipts, in their stored order, and compares
// each table's row count on the server with the file's before committing. A file of an older version
// is brought up to this one on the server, as the program upgrades a file.
void copyToServer(const QString &file, const db::Location &server);

// The rows now in each table on the server, one table a line.
QString serverContentsSummary(const db::Location &server);

// The [database] section that points a desk at the server.
QString settingFor(const db::Location &server);
