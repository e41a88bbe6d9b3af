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

// What a database file about to be restored holds, or in plain words why it is no backup of ours.
struct Backup
{
    bool usable = false;
    QString reason; // empty when usable
    qint64 students = 0;
    qint64 payments = 0;
    qint64 scores = 0;
    QDate lastPayment; // invalid when it holds no payment
};

// The file at path is a database whose integrity check passes, holds the nine tables with their
// columns in order, comes from no newer version of the program than this one, and keeps its receipts
// as its version made them. Read-only: the file and the program's own database stay as they are.
Backup inspectBackup(const QString &path);

// The operator's message for a database that cannot be reached: the file's path and the cause.
QString describe(const db::DatabaseUnavailable &failure);

} // namespace databasecheck
