/*
 * Works out the database location from a default that quorvane.ini then overrides step by step. It
 * begins with xs.mdb in the data folder, moves that folder when dir is set, and turns to a server
 * only for engine postgresql. A failure returns early with problem filled while location still
 * names a file, so callers must look at problem first.
 */
#include "core/databasesettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace databasesettings {

Setting read(const QString &settingsFolder, const QString &dataFolder)
{
    Setting setting;
    setting.dataFolder = dataFolder;
    setting.location = db::Location::ofFile(dataFolder + QStringLiteral("/xs.mdb"));
    const QString path = settingsFolder + QLatin1Char('/') + fileName;
    if (!QFileInfo::exists(path))
        return setting;

    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        setting.problem = QStringLiteral("无法读取设置文件 %1。").arg(QDir::toNativeSeparators(path));
        return setting;
    }
    ini.beginGroup(QStringLiteral("database"));
    if (const QString folder = ini.value(QStringLiteral("dir")).toString().trimmed(); !folder.isEmpty()) {
        // A relative dir is resolved against the settings folder: ../office from /home/a/conf
        // gives /home/a/office. An absolute one keeps its place.
        setting.dataFolder = QDir::cleanPath(QDir(settingsFolder).absoluteFilePath(folder));
        setting.location = db::Location::ofFile(setting.dataFolder + QStringLiteral("/xs.mdb"));
    }
    // Case and outer blanks do not matter: PostgreSQL is read as postgresql.
    const QString engine =
        ini.value(QStringLiteral("engine"), QStringLiteral("sqlite")).toString().trimmed().toLower();
    if (engine == QLatin1String("sqlite"))
        return setting;
    if (engine != QLatin1String("postgresql")) {
        setting.problem = QStringLiteral("设置文件 %1 中的 engine=%2 无法识别，只能是 sqlite 或 postgresql。")
                              .arg(QDir::toNativeSeparators(path), engine);
        return setting;
    }
    if (ini.contains(QStringLiteral("password"))) {
        setting.problem = QStringLiteral("设置文件 %1 中不得写入密码，请改用 passfile 或 PGPASSWORD。")
                              .arg(QDir::toNativeSeparators(path));
        return setting;
    }
    db::Location &server = setting.location;
    server.engine = db::Location::Engine::Postgresql;
    // Drops the xs.mdb path set above, which has no meaning for a server.
    server.file.clear();
    const auto text = [&ini](const char *key) {
        return ini.value(QString::fromUtf8(key)).toString().trimmed();
    };
    server.host = text("host");
    server.port = text("port");
    server.dbname = text("dbname");
    server.user = text("user");
    server.passfile = text("passfile");
    server.schema = text("schema");
    if (!server.passfile.isEmpty() && QFileInfo(server.passfile).isRelative())
        server.passfile = QDir(settingsFolder).absoluteFilePath(server.passfile);
    return setting;
}

} // namespace databasesettings
