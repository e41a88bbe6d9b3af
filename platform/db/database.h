#pragma once

#include "platform/db/query.h"
#include "platform/db/statement.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <sys/types.h>

struct sqlite3;

namespace db {

class RecordSet;

// The one connection to the program's database file, kept for the life of the program: opening it,
// preparing and running statements, and the identity check of the file. Transactions are built on
// execute(); result sets on prepare(). Nothing outside this class and Statement sees the engine.
//
// Statements behave as if each had its own connection (autocommit, unless a Transaction is open).
// Before every statement the file is checked to be the one that was opened: a file removed or
// replaced under the program raises DatabaseUnavailable and nothing is written to it. The file is
// opened read-write and never created.
class Database
{
public:
    static Database &shared();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The file statements go to. A different file closes the kept connection.
    void setFile(const QString &path);
    const QString &file() const { return file_; }
    void setBusyTimeout(int milliseconds);
    void close();

    // Runs a statement that returns no rows. False when the engine refused it.
    bool execute(const Query &query);
    // Opens a result set on a statement; nullopt when the engine refused it.
    std::optional<RecordSet> open(const Query &query);

    // A consistent copy of the whole database in the file target, taken through the engine's online
    // backup while the program runs (a file copy could catch a write halfway). The copy is made
    // under a temporary name beside target and renamed into place when complete, so a failed
    // backup leaves neither a half-written file nor a changed earlier one. False, with the reason,
    // when target cannot be written; the database itself unreachable raises DatabaseUnavailable.
    bool backupTo(const QString &target, QString *reason = nullptr);

    // Replaces the whole content of the program's file with that of the database source, through
    // the engine's online backup into the file itself: one write transaction under the rollback
    // journal, so that the file holds either all of the old data or all of the new, even when the
    // program is killed halfway (the journal is played back at the next opening). The file keeps its
    // identity, so the kept connection simply opens again on the new content. The connection is
    // closed first: no statement of the old content stays alive. False, with the reason, when the
    // source cannot be read or the file cannot be written; nothing has changed then.
    bool restoreFrom(const QString &source, QString *reason = nullptr);

    // The columns of a table, in stored order (empty for an unknown table).
    QStringList columnNames(const QString &table);

    // Statements the engine refused so far; a transaction compares it before committing.
    quint64 refusedStatements() const { return refused_; }

    // A statement prepared on the checked, open connection, to be run (and run again) with its
    // values; nullopt when the engine refused the text. One statement only: a second one after it
    // is refused.
    std::optional<Statement> prepare(const QString &text);

private:
    friend class Statement;
    Database() = default;
    sqlite3 *connection();
    void openConnection();
    void ensureSameFile();
    // Counts a refused statement and returns false; raises DatabaseUnavailable when the failure is
    // the file's, not the statement's.
    bool refusedOrUnreachable(int code, const QString &message);
    [[noreturn]] void unreachable(int code, const QString &detail);
    void finalizeStatements();

    // The statements alive on the connection, finalized before it closes.
    void adopt(Statement *statement) { statements_.push_back(statement); }
    void replace(Statement *old, Statement *moved);
    void release(Statement *statement);

    QString file_;
    int busyTimeoutMs_ = 5000;
    sqlite3 *handle_ = nullptr;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    quint64 refused_ = 0;
    std::vector<Statement *> statements_;
};

} // namespace db
