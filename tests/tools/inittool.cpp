/*
 * Runs the quorvane-init binary as a child process for tests and reads back what it left on disk.
 * Both ways of running it go through start(), which prepares the environment, detaches the child
 * from the terminal and hands over the whole input; one then waits for the end and collects the
 * output, the other kills the child part-way. The database readers point the shared database
 * object at the given file and close it again, so a test using that object must set its own
 * location afterwards.
 */
#include "tests/tools/inittool.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

namespace inittool {

QString program()
{
    return QString::fromUtf8(QUORVANE_INIT_PATH);
}

namespace {

// Starts the tool without a terminal (in a session of its own), with the input written and closed.
bool start(QProcess &process, const QStringList &arguments, const QByteArray &input,
           const QString &iterations, std::optional<qint64> fileSizeLimit)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVANE_PASSWORD_ITERATIONS"), iterations);
    process.setProcessEnvironment(environment);
    // Runs in the child between fork and exec, so the new session and the size limit bind the tool
    // and leave the test process alone.
    process.setChildProcessModifier([fileSizeLimit] {
        ::setsid();
        if (fileSizeLimit) {
            const rlimit limit{rlim_t(*fileSizeLimit), rlim_t(*fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    process.start(program(), arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << program().toStdString();
        return false;
    }
    process.write(input);
    // Gives the tool an end of input after the last byte; without it, a read to the end would wait
    // until the timeout.
    process.closeWriteChannel();
    return true;
}

} // namespace

Run run(const QStringList &arguments, const QByteArray &input, const QString &iterations,
        std::optional<qint64> fileSizeLimit)
{
    QProcess process;
    if (!start(process, arguments, input, iterations, fileSizeLimit))
        return {};
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "quorvane-init did not finish normally";
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

bool runKilledAfter(const QStringList &arguments, const QByteArray &input, int milliseconds)
{
    QProcess process;
    if (!start(process, arguments, input, QString::number(testIterations), {}))
        return false;
    if (process.waitForFinished(milliseconds))
        return false;
    process.kill();
    // Waits until the killed process is gone, so it can no longer write when the caller inspects
    // the files.
    process.waitForFinished();
    return true;
}

QList<QStringList> rows(const QString &file, const db::Query &query)
{
    db::Database &database = db::Database::shared();
    database.setFile(file);
    QList<QStringList> result;
    {
        auto set = database.open(query);
        EXPECT_TRUE(set.has_value()) << query.text.toStdString();
        for (; set && !set->eof(); set->moveNext()) {
            QStringList row;
            for (int i = 0; i < set->fieldCount(); ++i)
                row << set->text(i);
            result << row;
        }
    }
    // The inner block has already destroyed the recordset, so it does not outlive the open
    // connection.
    database.close();
    return result;
}

int number(const QString &file, const db::Query &query)
{
    const auto result = rows(file, query);
    // No row gives -1, while a null or non-numeric field gives 0, because toInt() returns 0 for
    // text it cannot convert.
    return result.isEmpty() || result.first().isEmpty() ? -1 : result.first().first().toInt();
}

QByteArray contents(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace inittool
