#include "tests/students/registration.h"

#include "core/module1.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/form1.h"
#include "tests/support/operator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const char *const deskOf = "QUORVANE_DESK_OF";
const QString duplicate = QStringLiteral("已经存在该学号的记录,学号不能重复！");

// Waits for the other program to get somewhere; false when it never does.
template <typename Condition> bool waitUntil(Condition reached)
{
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

// Two desks register a new student under the same number at the same moment, each in a program of
// its own on one database (xs.mdb, or the server in the server run). Both windows pass the number
// check before either saves; the save itself checks again under the write lock.
class TwoDesks : public Registration
{
};

// One desk: run as a program of its own by the test below, on its database. It fills in the
// window, says it is ready, saves when told, and writes what the operator saw.
TEST_F(TwoDesks, Desk)
{
    const QString shared = qEnvironmentVariable(deskOf);
    if (shared.isEmpty())
        GTEST_SKIP() << "run by TwoDesks.SameNumberAtOnceStoresOneAndTellsTheOtherDesk";
    const QString desk = qEnvironmentVariable("QUORVANE_DESK_NAME");
    Module1::setProgramDir(shared);
    Module1::readSetting();
    // The other desk's save may hold the write lock for a while: this desk waits for it.
    db::Database::shared().setBusyTimeout(30000);
    form = openAdd();
    ASSERT_NE(form, nullptr);
    fillValid();
    QStringList seen;
    msg::HandlerScope messages([&seen](const msg::Message &message) {
        seen << message.text;
        return msg::Answer::Ok;
    });
    QFile(shared + QStringLiteral("/ready-") + desk).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitFor(shared + QStringLiteral("/go")));
    QFile(shared + QStringLiteral("/saving-") + desk).open(QIODevice::WriteOnly);
    op::click(form->Command1);
    QFile outcome(shared + QStringLiteral("/seen-") + desk);
    ASSERT_TRUE(outcome.open(QIODevice::WriteOnly));
    outcome.write(seen.join(QLatin1Char('\n')).toUtf8());
}

TEST_F(TwoDesks, SameNumberAtOnceStoresOneAndTellsTheOtherDesk)
{
    std::vector<std::unique_ptr<QProcess>> desks;
    for (const char *name : {"1", "2"}) {
        auto desk = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromUtf8(deskOf), dir());
        environment.insert(QStringLiteral("QUORVANE_DESK_NAME"), QString::fromUtf8(name));
        desk->setProcessEnvironment(environment);
        desk->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desk->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=TwoDesks.Desk")});
        desks.push_back(std::move(desk));
    }
    ASSERT_TRUE(waitFor(dir() + QStringLiteral("/ready-1")));
    ASSERT_TRUE(waitFor(dir() + QStringLiteral("/ready-2")));
    {
        // A third program holds the write lock while both desks save, so both find the number free
        // and then wait for the lock together: the save that gets it second must see the first.
        useDatabase();
        db::Transaction holder;
        QFile(dir() + QStringLiteral("/go")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(waitFor(dir() + QStringLiteral("/saving-1")));
        ASSERT_TRUE(waitFor(dir() + QStringLiteral("/saving-2")));
        // The server shows who waits for the lock; SQLite's waiters cannot be seen from outside.
        if (runsOnServer()) {
            ASSERT_TRUE(waitUntil([this] {
                return rows(db::Query(
                           "select count(*) from pg_locks where locktype = 'advisory' and not granted and "
                           "objid = hashtext(current_schema())::oid")) == rowsOf({{"2"}});
            }));
        }
        ASSERT_TRUE(holder.commit());
    }
    for (const auto &desk : desks) {
        ASSERT_TRUE(desk->waitForFinished(60000));
        EXPECT_EQ(desk->exitCode(), 0) << desk->readAllStandardOutput().toStdString();
    }
    QStringList told;
    for (const char *name : {"1", "2"}) {
        QFile seen(dir() + QStringLiteral("/seen-") + QString::fromUtf8(name));
        ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
        told << QString::fromUtf8(seen.readAll());
    }
    told.sort();
    EXPECT_EQ(told, (QStringList{QString(), duplicate}));
    EXPECT_EQ(column("select 学号 from xj where 学号 = ?", {QStringLiteral("10001")}), textsOf({"10001"}));
}

} // namespace
