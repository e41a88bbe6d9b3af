#pragma once

#include "db/query.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace db {

class RecordSet;

// The one connection to the program's database file, kept for the life of the program.
//
// Statements behave as if each had its own connection (autocommit, unless a Transaction is open).
// Before every statement the file is checked to be the one that was opened: a file removed or
// replaced under the program raises DatabaseUnavailable and nothing is written to it. The file is
// opened read-write and never created.
class Database
{
public:
    static Database &shared();

    // The file statements go to. A different file closes the kept connection.
    void setFile(const QString &path);
    const QString &file() const { return file_; }
    void setBusyTimeout(int milliseconds);
    void close();

    // Runs a statement that returns no rows. False when the engine refused it.
    bool execute(const Query &query);
    // Opens a result set on a statement; nullopt when the engine refused it.
    std::optional<RecordSet> open(const Query &query);

    // The columns of a table, in stored order (empty for an unknown table).
    QSqlRecord tableRecord(const QString &table);

    // Statements the engine refused so far; a transaction compares it before committing.
    quint64 refusedStatements() const { return refused_; }

    // For the data layer's own classes: a query on the checked, open connection.
    QSqlQuery newQuery();
    // Binds and runs a prepared query; false when refused. Raises DatabaseUnavailable when the
    // failure is the file's, not the statement's.
    bool run(QSqlQuery &query, const QVariantList &values);
    bool prepare(QSqlQuery &query, const QString &text);

private:
    Database() = default;
    QSqlDatabase &connection();
    void openConnection();
    void ensureSameFile();
    bool refusedOrUnreachable(const QSqlError &error);
    [[noreturn]] void unreachable(int cause, const QString &detail);

    QString file_;
    QString connectionName_ = QStringLiteral("quorvane");
    int busyTimeoutMs_ = 5000;
    QSqlDatabase db_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    quint64 refused_ = 0;
};

// Binds a value the way the database stores it: dates as ISO text, everything else as it is.
QVariant storedForm(const QVariant &value);

} // namespace db
