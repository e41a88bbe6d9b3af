#pragma once

#include "platform/db/location.h"

#include <QTemporaryDir>

// The big school (bigschool.h) copied into a schema of its own on the server the PostgreSQL
// environment names (PGHOST, PGDATABASE, PGUSER), e.g. one scripts/throwaway-server.sh starts; the
// schema is dropped at the end.
namespace bench {

class ServerSchool
{
public:
    ServerSchool();
    ~ServerSchool();
    ServerSchool(const ServerSchool &) = delete;
    ServerSchool &operator=(const ServerSchool &) = delete;

    const db::Location &server() const { return server_; }
    // Points the program at the school through the desk's way there (the server itself unless told):
    // its quorvane.ini in a program directory of its own.
    void use(const db::Location &desk);
    void use() { use(server_); }

private:
    QTemporaryDir directory_;
    db::Location server_;
};

} // namespace bench
