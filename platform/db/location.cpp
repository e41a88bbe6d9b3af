#include "platform/db/location.h"

#include <QDir>
#include <QFileInfo>

namespace db {

Location Location::ofFile(const QString &path)
{
    Location location;
    location.file = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    return location;
}

QString Location::describe() const
{
    if (!isServer())
        return QDir::toNativeSeparators(file);
    const QString server = host.isEmpty() ? QStringLiteral("localhost") : host;
    const QString at = port.isEmpty() ? server : server + QLatin1Char(':') + port;
    return dbname.isEmpty() ? at : at + QLatin1Char('/') + dbname;
}

} // namespace db
