/*
 * Chooses the settings and data folders at build time: the user's standard locations when
 * QUORVANE_INSTALLED_LAYOUT is defined, otherwise the program's own folder.
 */
#include "core/folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace folders {

namespace {

// Begins with a slash because it is appended directly to a folder path.
const QString ownFolder = QStringLiteral("/quorvane");

} // namespace

bool installed()
{
#ifdef QUORVANE_INSTALLED_LAYOUT
    return true;
#else
    return false;
#endif
}

QString settings()
{
    return installed() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + ownFolder
                       : QCoreApplication::applicationDirPath();
}

QString data()
{
    return installed() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + ownFolder
                       : QCoreApplication::applicationDirPath();
}

} // namespace folders
