#pragma once

#include <QString>

namespace db {

// Where the statements go: the database file beside the program, or a PostgreSQL server. The
// password is never part of it: libpq reads it from the passfile or from the PostgreSQL environment.
struct Location
{
    enum class Engine { Sqlite, Postgresql };

    Engine engine = Engine::Sqlite;
    QString file; // the database file, absolute (SQLite)
    QString host; // a host name or the folder of a unix socket (PostgreSQL); empty: libpq's default
    QString port;
    QString dbname;
    QString user;
    QString passfile;
    QString schema; // empty: the server's search path

    static Location ofFile(const QString &path);
    bool isServer() const { return engine == Engine::Postgresql; }
    // The file's path, or "server host:port/dbname" for the operator's messages.
    QString describe() const;

    bool operator==(const Location &) const = default;
};

} // namespace db
