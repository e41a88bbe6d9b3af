#include "tests/tools/inittool.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace inittool {

QString program()
{
    return QString::fromUtf8(QUORVANE_INIT_PATH);
}

Run run(const QStringList &arguments, const QByteArray &input, const QString &iterations,
        std::optional<qint64> fileSizeLimit)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVANE_PASSWORD_ITERATIONS"), iterations);
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([fileSizeLimit] {
        ::setsid();
        if (fileSizeLimit) {
            // A write past the limit then fails as on a full disk, instead of killing the tool.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(*fileSizeLimit), rlim_t(*fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    process.start(program(), arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << program().toStdString();
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "quorvane-init did not finish normally";
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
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
    database.close();
    return result;
}

int number(const QString &file, const db::Query &query)
{
    const auto result = rows(file, query);
    return result.isEmpty() || result.first().isEmpty() ? -1 : result.first().first().toInt();
}

QByteArray contents(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace inittool
