#pragma once

#include "platform/db/query.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// Running the built quorvane-init, and reading what it made.
namespace inittool {

// The iteration count the runs below ask for, so that hashing costs nothing in tests.
inline constexpr int testIterations = 1000;

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

QString program();

// Runs the tool with the arguments and the text on standard input, without a terminal (in a
// session of its own), so a question on the terminal cannot hang the test. iterations is put in
// QUORVANE_PASSWORD_ITERATIONS. With fileSizeLimit, no file the tool writes can grow past that many
// bytes, as on a full disk.
Run run(const QStringList &arguments, const QByteArray &input = {},
        const QString &iterations = QString::number(testIterations),
        std::optional<qint64> fileSizeLimit = {});

// Runs the tool like run() and kills it (SIGKILL) after that many milliseconds, unless it ended
// first. True when it was killed.
bool runKilledAfter(const QStringList &arguments, const QByteArray &input, int milliseconds);

// The rows of a statement on the database file, each field as text (null as empty text).
QList<QStringList> rows(const QString &file, const db::Query &query);
// The first field of the first row, as a number.
int number(const QString &file, const db::Query &query);

QByteArray contents(const QString &file);

} // namespace inittool
