/*
 * Makes a location from a file path and words a location for messages, filling the gaps of a
 * server's address from the environment.
 */
#include "platform/db/location.h"

#include <QDir>
#include <QFileInfo>

namespace db {

Location Location::ofFile(const QString &path)
{
    Location location;
    // Made absolute, so that two spellings relative to the same folder can compare equal in
    // setLocation().
    location.file = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    return location;
}

QString Location::describe() const
{
    if (!isServer())
        return QDir::toNativeSeparators(file);
    // What is left out is libpq's to choose, from the PostgreSQL environment first.
    const auto chosen = [](const QString &given, const char *variable, const QString &otherwise) {
        return given.isEmpty() ? qEnvironmentVariable(variable, otherwise) : given;
    };
    const QString server = chosen(host, "PGHOST", QStringLiteral("localhost"));
    const QString at = chosen(port, "PGPORT", QString());
    const QString name = chosen(dbname, "PGDATABASE", QString());
    const QString address = at.isEmpty() ? server : server + QLatin1Char(':') + at;
    // Host "db1", port "5433" and name "school" give "db1:5433/school".
    return name.isEmpty() ? address : address + QLatin1Char('/') + name;
}

} // namespace db
