#pragma once

#include "platform/db/location.h"

#include <QString>

// Which database the program works with: quorvane.ini in the settings folder (core/folders.h), in
// Qt's INI format.
//
//   [database]
//   dir=/srv/office          ; the folder of xs.mdb; absent: the layout's data folder. A relative
//                            ; folder is taken from the folder of quorvane.ini.
//   engine=postgresql        ; absent file, absent key or "sqlite": xs.mdb in that folder
//   host=db.school.lan       ; or the folder of the server's unix socket
//   port=5432
//   dbname=quorvane
//   user=office1
//   passfile=/home/office1/.pgpass   ; optional; otherwise PGPASSWORD or ~/.pgpass
//
// A password is never read from the file: a setting that holds one is refused.
namespace databasesettings {

inline const QString fileName = QStringLiteral("quorvane.ini");

struct Setting
{
    QString dataFolder; // the folder of xs.mdb, also with a server (for quorvane-init)
    db::Location location;
    QString problem; // the operator's message when the file cannot be followed; empty when it can
};

// The setting in quorvane.ini of settingsFolder; xs.mdb in dataFolder when the file names no other.
Setting read(const QString &settingsFolder, const QString &dataFolder);

} // namespace databasesettings
