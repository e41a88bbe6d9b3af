#pragma once

#include "platform/db/location.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PostgreSQL server of the test's own, for what the shared throw-away server cannot be put
// through: a restart, a login that needs a password, a database dropped and made again. It listens
// on a unix socket in its own folder only, lets in the user "quorvane" with its password and refuses
// every other user, and is stopped and removed with the object.
class OwnServer
{
public:
    static constexpr const char *user = "quorvane";
    static constexpr const char *password = "Kq7:p\\w";

    OwnServer();
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    // Empty when the server runs; otherwise what went wrong.
    const QString &problem() const { return problem_; }
    // The database "quorvane" on it, as the user with the passfile given (empty: none).
    db::Location location(const QString &passfile = {}) const;
    QString folder() const { return root_.path(); }
    // A passfile line for the server with the password written as given.
    QString passfileLine(const QString &database, const QString &writtenPassword) const;
    // A passfile field as libpq reads it back: ":" and "\" escaped with a backslash.
    static QString escaped(const QString &field);

    // Stops the server as a restart of the machine's service does, and starts it again.
    bool restart();
    // Runs a statement as the user on the database "postgres" (psql), true when it succeeded.
    bool run(const QString &statement);

private:
    bool tool(const QString &program, const QStringList &arguments);

    QTemporaryDir root_;
    QString problem_;
};
