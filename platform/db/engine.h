#pragma once

#include "platform/db/location.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace db {

// One prepared statement as an engine runs it. A refusal is returned as false with the engine's
// message; a database that cannot be reached raises DatabaseUnavailable.
class Cursor
{
public:
    virtual ~Cursor() = default;

    // Binds the values to the placeholders in order and takes the first step.
    virtual bool run(const QVariantList &values) = 0;
    // Steps to the next row; false when the engine stopped.
    virtual bool step() = 0;
    virtual bool onRow() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // Integer, real, text, bytes, or a null QVariant.
    virtual QVariant value(int column) const = 0;
    // The field as text, as value() gives it converted (a null field is empty): an engine that holds
    // texts as text hands them over without a QVariant between.
    virtual QString text(int column) const { return value(column).toString(); }
    // The same text appended to `to`: an engine that holds texts in another encoding writes them
    // straight into it, without a string of their own between.
    virtual void appendText(int column, QString &to) const { to += text(column); }
    virtual QString message() const = 0;
};

// A connection of one kind: the SQLite file or the PostgreSQL server. Database keeps one and opens
// it on the first statement.
class Engine
{
public:
    virtual ~Engine() = default;

    virtual bool isOpen() const = 0;
    // Opens the connection; raises DatabaseUnavailable when the database cannot be reached.
    virtual void open() = 0;
    virtual void close() = 0;
    // Before every statement: still the database that was opened, and still reachable.
    virtual void ensureSame() = 0;
    // Null when the engine refused the text (message() says why). Exactly one statement.
    virtual std::unique_ptr<Cursor> prepare(const QString &text) = 0;
    virtual QString message() const = 0;

    // The statements that start a transaction which takes the write lock at once, so that a check
    // and the write it allows cannot have another desk's write between them.
    virtual QStringList beginStatements() const = 0;
    // The columns of a table in stored order, without any key column of the engine's own.
    virtual QString columnNamesStatement() const = 0;
    // The version of the program's schema the database holds (0: none yet), and setting it.
    virtual int schemaVersion() = 0;
    virtual bool setSchemaVersion(int version) = 0;

    // Empty when backupTo copies this database; otherwise why it does not, for the operator.
    virtual QString backupRefusal() const = 0;
    // A consistent copy of the whole database in the file target while the program runs. False,
    // with the reason, when the copy cannot be made.
    virtual bool backupTo(const QString &target, QString *reason) = 0;
    // Replaces the whole database by the copy in the file source, all or nothing, with the
    // connection closed. False, with the reason, when it cannot; nothing has changed then.
    virtual bool restoreFrom(const QString &source, QString *reason) = 0;
};

std::unique_ptr<Engine> makeSqliteEngine(const Location &location, int busyTimeoutMs);
std::unique_ptr<Engine> makePostgresEngine(const Location &location, int lockTimeoutMs);

} // namespace db
