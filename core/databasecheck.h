#pragma once

#include <QDate>
#include <QString>

namespace db {
class DatabaseUnavailable;
}

// Whether xs.mdb in the program's directory can be worked with, and in plain words why not.
namespace databasecheck {

struct Result
{
    bool usable = false;
    QString reason; // empty when usable
};

// The file is there, is a database, and holds the nine tables with their columns in order.
// Creates and changes nothing.
Result check();

// Brings the checked database up to this program's schema. A file that cannot take the steps now
// (read-only, locked) is still worked with: its lists need nothing of them, and receipts keep to what
// the file has. A server's statements need what the steps make there (the pinyin collation), so a
// server left at an older schema is not usable.
Result upgrade();

// What a database file holds, or in plain words why it is no backup of ours.
struct Backup
{
    bool usable = false;
    QString reason; // empty when usable
    qint64 students = 0;
    qint64 payments = 0;
    qint64 scores = 0;
    QDate lastPayment; // invalid when it holds no payment
};

// The largest file taken for a backup: many times what a school's years of records fill.
inline constexpr qint64 largestBackup = qint64(2) << 30;

// Why the file at path cannot be a backup before a byte of it is read: missing, no file, or larger than
// largestBackup. Empty when it may be one.
QString fileProblem(const QString &path);

// The file at path is a database of at most largestBackup bytes whose integrity check passes, that
// comes from this program at a version from 1 to this one's, and that holds the program's own tables
// and indexes of that version and nothing else, each defined exactly as the program defines it (its
// receipts as its version made them). Read as the file's bytes stand: the file, the program's own
// database and the folder stay as they are.
Backup inspectBackup(const QString &path);
// What the program's own database file holds now, counted as a backup's contents are.
Backup currentContents();

// The operator's message for a database that cannot be reached: the file's path and the cause.
QString describe(const db::DatabaseUnavailable &failure);

} // namespace databasecheck
