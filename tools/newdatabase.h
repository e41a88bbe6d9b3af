#pragma once

#include <QString>

#include <optional>

struct FirstOperator;

// Refuses, before anything is asked, a directory that is not there and an xs.mdb that already is.
// Throws InitError.
void checkTarget(const QString &dir, const QString &file);

// Makes the new database file: the nine tables, the first super user and, when demoStudents is
// given, a demo school of about that many students. It is made as file.new beside it and takes its
// name only when complete, so a run stopped at any point leaves no file; what such a run left is
// started afresh by the next. An existing file is refused and left as it was. Throws InitError, and
// db::DatabaseUnavailable when the new file cannot be worked with.
void createDatabaseFile(const QString &file, const FirstOperator &admin, std::optional<int> demoStudents);

// The rows now in each table of the file, one table a line.
QString contentsSummary(const QString &file);

// A consistent copy of the existing database file in target, taken with the engine's online
// backup, so that it may run while the program is in use. Throws InitError when target cannot be
// written; DatabaseUnavailable when file cannot be read as a database.
QString backupDatabaseFile(const QString &file, const QString &target);
