/*
 * Lets two further processes of the same test program save at the same moment and collects the
 * messages each one showed. They coordinate through files in the shared program directory: a desk
 * writes ready, waits for go, writes saving, saves and finally writes seen. Meanwhile saveAtOnce,
 * in the parent, holds a write transaction from before go until both desks have had time to reach
 * the lock, then commits and lets them compete.
 */
#include "tests/support/twodesks.h"

#include "core/module1.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <memory>
#include <vector>

namespace twodesks {

namespace {

// The parent sets both for its children: the shared directory and the desk's name. The presence of
// the first is what makes a process a desk.
const char *const deskOf = "QUORVANE_DESK_OF";
const char *const deskName = "QUORVANE_DESK_NAME";

// Waits for the other program to get somewhere; false when it never does.
template <typename Condition> bool waitUntil(Condition reached)
{
    // Polls every 2 ms and gives up after 30 seconds, so a process that died cannot hang the test.
    QElapsedTimer waited;
    waited.start();
    while (!reached()) {
        if (waited.elapsed() > 30000)
            return false;
        QThread::msleep(2);
    }
    return true;
}

bool waitFor(const QString &path)
{
    return waitUntil([&path] { return QFile::exists(path); });
}

// Creates an empty file; its existence is the whole signal.
void touch(const QString &path)
{
    QFile(path).open(QIODevice::WriteOnly);
}

} // namespace

bool isDesk()
{
    return qEnvironmentVariableIsSet(deskOf);
}

void runDesk(const std::function<void()> &prepare, const std::function<void()> &save)
{
    const QString shared = qEnvironmentVariable(deskOf);
    const QString desk = qEnvironmentVariable(deskName);
    Module1::setProgramDir(shared);
    Module1::readSetting();
    // The other desk's save may hold the write lock for a while: this desk waits for it.
    db::Database::shared().setBusyTimeout(30000);
    // Runs before the ready signal, so both desks have finished preparing before either may save.
    prepare();
    QStringList seen;
    // Answers Ok to every message so that no box waits for a person, and keeps the texts in the
    // order shown.
    msg::HandlerScope messages([&seen](const msg::Message &message) {
        seen << message.text;
        return msg::Answer::Ok;
    });
    touch(shared + QStringLiteral("/ready-") + desk);
    ASSERT_TRUE(waitFor(shared + QStringLiteral("/go")));
    touch(shared + QStringLiteral("/saving-") + desk);
    save();
    // Written even when no message appeared, so the parent can tell a silent save from a desk that
    // never got this far.
    QFile outcome(shared + QStringLiteral("/seen-") + desk);
    ASSERT_TRUE(outcome.open(QIODevice::WriteOnly));
    outcome.write(seen.join(QLatin1Char('\n')).toUtf8());
}

QStringList saveAtOnce(TestDatabase &database, const char *deskTest, const std::function<void()> &meanwhile)
{
    const QString dir = database.dir();
    const QStringList names{QStringLiteral("1"), QStringLiteral("2")};
    std::vector<std::unique_ptr<QProcess>> desks;
    for (const QString &name : names) {
        auto desk = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromUtf8(deskOf), dir);
        environment.insert(QString::fromUtf8(deskName), name);
        desk->setProcessEnvironment(environment);
        // The desks' error output shows up directly, while their standard output is kept for the
        // failure message below.
        desk->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A desk is this same program, limited by the filter to the one test that calls runDesk.
        desk->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QString::fromUtf8(deskTest)});
        desks.push_back(std::move(desk));
    }
    QStringList told;
    for (const QString &name : names)
        if (!waitFor(dir + QStringLiteral("/ready-") + name)) {
            ADD_FAILURE() << "desk " << name.toStdString() << " never got ready";
            return told;
        }
    {
        database.useDatabase();
        // Must begin before go is given; otherwise a desk could finish its save before the other
        // had started.
        db::Transaction holder;
        touch(dir + QStringLiteral("/go"));
        for (const QString &name : names)
            EXPECT_TRUE(waitFor(dir + QStringLiteral("/saving-") + name));
        if (TestDatabase::runsOnServer()) {
            const auto bothWait = [&database] { return database.waitingForTheWriteLock() == 2; };
            EXPECT_TRUE(waitUntil(bothWait));
        } else {
            // The file's waiters cannot be seen from outside: the desks get a moment to make their
            // window's checks and reach the lock, so that neither checks after the other saved.
            QThread::msleep(500);
        }
        // Runs while both desks are still held up, so what it changes is committed before either
        // of them saves.
        if (meanwhile)
            meanwhile();
        EXPECT_TRUE(holder.commit());
    }
    for (const auto &desk : desks) {
        EXPECT_TRUE(desk->waitForFinished(60000));
        EXPECT_EQ(desk->exitCode(), 0) << desk->readAllStandardOutput().toStdString();
    }
    for (const QString &name : names) {
        QFile seen(dir + QStringLiteral("/seen-") + name);
        EXPECT_TRUE(seen.open(QIODevice::ReadOnly)) << "desk " << name.toStdString() << " did not save";
        told << QString::fromUtf8(seen.readAll());
    }
    // Which desk gets the lock first is open, so sorting gives the test a fixed order to compare
    // with.
    told.sort();
    return told;
}

} // namespace twodesks
