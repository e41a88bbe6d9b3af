#pragma once

#include "platform/db/location.h"

#include <QString>

// Which database the program works with: quorvane.ini beside the program (Qt's INI format).
//
//   [database]
//   engine=postgresql        ; absent file, absent key or "sqlite": xs.mdb beside the program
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
    db::Location location;
    QString problem; // the operator's message when the file cannot be followed; empty when it can
};

// The setting in directory's quorvane.ini; the database file xs.mdb there when there is none.
Setting read(const QString &directory);

} // namespace databasesettings
