#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

// What the kill and fault tests check in a database file after the write was cut short, read
// through SQLite's own interface rather than the program's data layer, which is what is under test.
namespace reliability {

// Each relation the screens keep between the tables, by name, with the statement counting the rows
// that break it.
const std::map<QString, QString> &relations();
QStringList allRelations();

struct Verdict
{
    bool sound = false;        // PRAGMA integrity_check says ok
    QStringList broken;        // relations with rows that break them
    QByteArray contents;       // digest of every table's rows
    qint64 journalLines = -1;  // lines of the journal; -1 when it cannot be read
    bool journalWhole = false; // the journal's chain checks
};

// Opens the file (rolling back a transaction left in its journal, as the program would on start),
// checks it and closes it.
Verdict check(const QString &file, const QStringList &relationsToCheck);

// The digest of every table's rows, in stored order. Passwords are left out: each protected value
// has a salt of its own; and so is the moment of an import.
QByteArray contents(const QString &file);

// The first field of the first row of a statement on the file, as text.
QString scalar(const QString &file, const QString &statement);

} // namespace reliability
