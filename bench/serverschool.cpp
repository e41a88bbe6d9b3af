/*
 * Builds a private copy of the big school in a PostgreSQL schema, points the program at it through
 * an ini file and drops the schema on destruction. server_ gets its schema name only once that
 * schema has been created.
 */
#include "bench/serverschool.h"

#include "bench/bigschool.h"
#include "core/module1.h"
#include "platform/db/database.h"
#include "tools/serverdatabase.h"

#include <QFile>

#include <unistd.h>

namespace bench {

ServerSchool::ServerSchool()
{
    server_.engine = db::Location::Engine::Postgresql;
    db::Database &database = db::Database::shared();
    database.setLocation(server_);
    const QString schema = QStringLiteral("bench_%1").arg(::getpid());
    // Process 4711 gets bench_4711. A schema left under the same name goes first, since create
    // schema fails on an existing one.
    database.execute(db::Query(QStringLiteral("drop schema if exists %1 cascade").arg(schema)));
    database.execute(db::Query(QStringLiteral("create schema %1").arg(schema)));
    server_.schema = schema;
    copyToServer(bigSchoolFile(), server_);
}

ServerSchool::~ServerSchool()
{
    db::Database &database = db::Database::shared();
    db::Location any = server_;
    // The drop runs from a location that names no schema, as the create did; server_ keeps the
    // name for the statement.
    any.schema.clear();
    database.setLocation(any);
    database.execute(db::Query(QStringLiteral("drop schema %1 cascade").arg(server_.schema)));
    database.close();
}

void ServerSchool::use(const db::Location &desk)
{
    QFile ini(directory_.filePath(QStringLiteral("quorvane.ini")));
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(settingFor(desk).toUtf8());
    ini.close();
    Module1::setProgramDir(directory_.path());
}

} // namespace bench
