/*
 * Builds the database with the tool on the first call and keeps it in a temporary folder that
 * lasts until the process ends.
 */
#include "tests/reliability/demoschool.h"

#include "tests/tools/inittool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace reliability {

const QString &demoSchool()
{
    static QTemporaryDir folder;
    static const QString file = [] {
        const auto made = inittool::run({QStringLiteral("--dir"), folder.path(), QStringLiteral("--admin"),
                                         QStringLiteral("教务处"), QStringLiteral("--password-stdin"),
                                         QStringLiteral("--demo")},
                                        "secret\n");
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        return folder.filePath(QStringLiteral("xs.mdb"));
    }();
    return file;
}

bool copyDemoSchool(const QString &file)
{
    // QFile::copy refuses to overwrite, and a leftover journal could be rolled back into the new
    // copy when it is opened.
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
    return QFile::copy(demoSchool(), file);
}

} // namespace reliability
