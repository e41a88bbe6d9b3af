#pragma once

#include "platform/db/location.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Engine;
class RecordSet;

// The one connection to the program's database, kept for the life of the program: opening it,
// preparing and running statements, and the identity check of the database. Transactions are built
// on execute(); result sets on prepare(). The engine behind it is the SQLite file or a PostgreSQL
// server (engine.h); nothing outside platform/db sees which.
//
// Statements behave as if each had its own connection (autocommit, unless a Transaction is open).
// Before every statement the database is checked to be the one that was opened: a file removed or
// replaced under the program, or a server connection that dropped, raises DatabaseUnavailable and
// nothing is written. A file is opened read-write and never created.
class Database
{
public:
    static Database &shared();
    // A connection of its own to another database file (a backup being made ready to restore), so
    // that the schema's steps can run on it; the shared connection is not touched.
    static std::unique_ptr<Database> ofFile(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // The file statements go to. A different file closes the kept connection.
    void setFile(const QString &path);
    // The file or the server statements go to; a different one closes the kept connection.
    void setLocation(const Location &location);
    const Location &location() const { return location_; }
    // The file's path; empty for a server.
    const QString &file() const { return location_.file; }
    // How long a statement waits for another program's write lock before the database is Locked:
    // the file's lock, or a server's locks.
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
    // A server is backed up by its own tools, not by this: the reason is then given at once.
    bool backupTo(const QString &target, QString *reason = nullptr);
    // Empty when backupTo can copy this database; otherwise why not, for the operator's message.
    QString backupRefusal();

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

    // Starts the outermost transaction, taking the write lock at once. False when refused.
    bool begin();
    // The version of the program's schema the database holds (0 for an empty one), and setting it.
    int schemaVersion();
    bool setSchemaVersion(int version);

    // Statements the engine refused so far; a transaction compares it before committing.
    quint64 refusedStatements() const { return refused_; }

    // A statement prepared on the checked, open connection, to be run (and run again) with its
    // values; nullopt when the engine refused the text. One statement only: a second one after it
    // is refused.
    std::optional<Statement> prepare(const QString &text);
    // The statement of that text prepared once on the connection and kept, for the few statements a
    // write runs every time (the journal's line): preparing costs more than running them. Run it to
    // its end at once, before asking for another kept one: a kept select left on a row would hold
    // the file's read lock, and the next run of the same text starts it again. Null when the engine
    // refused the text. Closing the connection finalizes the kept ones; they are prepared again.
    Statement *reused(const QString &text);

private:
    friend class Statement;
    Database();
    // The engine for the location, made but not yet connected.
    Engine &engine();
    Engine &connection();
    // Closes the connection when the database went away under it, so no statement outlives it.
    void ensureSame();
    // Counts a refused statement and returns false.
    bool refused();
    void finalizeStatements();

    // The statements alive on the connection, finalized before it closes.
    void adopt(Statement *statement) { statements_.push_back(statement); }
    void replace(Statement *old, Statement *moved);
    void release(Statement *statement);

    Location location_;
    int busyTimeoutMs_ = 5000;
    std::unique_ptr<Engine> engine_;
    quint64 refused_ = 0;
    std::vector<Statement *> statements_;
    // Declared after statements_: destroyed first, once the destructor has let go of them all.
    std::map<QString, std::unique_ptr<Statement>> reused_;
};

} // namespace db
