// Kills each write path halfway, many times, and checks what is left in the file.
//
// The parent runs the path in a child process (reliability_child) on a fresh copy of a demo school
// and kills it with SIGKILL: once after each statement of the write (the data layer's kill hook,
// BEGIN and COMMIT included), and at random moments during it. Each time the file is reopened, which
// rolls back what the journal holds, and checked: sound (PRAGMA integrity_check), every relation the
// path keeps holds, and its contents are those before the write or those after a write that ran to
// the end, nothing in between; and its journal has the one line of the write exactly when the write's
// change is there, with its chain whole.
//
// QUORVANE_TIMED_KILLS sets the random kills per path (8 unless set; scripts/reliability.sh asks
// for more). The moments come from a seed printed as the binary starts and again over the table of
// outcomes when it ends: QUORVANE_KILL_SEED set to it kills each path at the same fractions of its
// write again (the write's own length varies from run to run), with or without a test filter.
#include "tests/reliability/demoschool.h"
#include "tests/reliability/schoolcheck.h"
#include "tests/reliability/writepaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#include <signal.h>

namespace reliability {
namespace {

struct Outcome
{
    std::string path;
    int statementKills = 0;
    int timedKills = 0;
    int finishedFirst = 0;
    int unsound = 0;
    int broken = 0;
    int partial = 0;
    int unjournaled = 0; // a change without its journal line, a line without its change, or a broken chain
    long long writeMicros = 0;

    int bad() const { return unsound + broken + partial + unjournaled; }
};

std::vector<Outcome> &table()
{
    static std::vector<Outcome> rows;
    return rows;
}

// The seed of the random kills: QUORVANE_KILL_SEED when set, a fresh one otherwise.
quint64 killSeed()
{
    static const quint64 seed = [] {
        bool ok = false;
        const quint64 asked = qEnvironmentVariable("QUORVANE_KILL_SEED").toULongLong(&ok);
        return ok ? asked : QRandomGenerator::system()->generate64();
    }();
    return seed;
}

void printSeed()
{
    std::printf("random kills: QUORVANE_KILL_SEED=%llu\n", static_cast<unsigned long long>(killSeed()));
    std::fflush(stdout);
}

class PrintTable : public ::testing::Environment
{
public:
    void SetUp() override { printSeed(); }
    void TearDown() override
    {
        printSeed();
        if (table().empty())
            return;
        std::printf("\n%-36s %8s %10s %11s %9s %8s %8s %8s %11s %5s\n", "path", "write µs", "stmt kills",
                    "timed kills", "finished", "unsound", "broken", "partial", "unjournaled", "bad");
        Outcome total{"total"};
        for (const Outcome &row : table()) {
            std::printf("%-36s %8lld %10d %11d %9d %8d %8d %8d %11d %5d\n", row.path.c_str(), row.writeMicros,
                        row.statementKills, row.timedKills, row.finishedFirst, row.unsound, row.broken,
                        row.partial, row.unjournaled, row.bad());
            if (row.path.find("(no transaction)") != std::string::npos)
                continue;
            total.statementKills += row.statementKills;
            total.timedKills += row.timedKills;
            total.finishedFirst += row.finishedFirst;
            total.unsound += row.unsound;
            total.broken += row.broken;
            total.partial += row.partial;
            total.unjournaled += row.unjournaled;
        }
        if (table().size() > 1)
            std::printf("%-36s %8s %10d %11d %9d %8d %8d %8d %11d %5d\n", "total (guarded paths)", "",
                        total.statementKills, total.timedKills, total.finishedFirst, total.unsound,
                        total.broken, total.partial, total.unjournaled, total.bad());
        std::fflush(stdout);
    }
};

const auto *const printTable = ::testing::AddGlobalTestEnvironment(new PrintTable);

int timedKillsPerPath()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUORVANE_TIMED_KILLS", &ok);
    return ok ? asked : 8;
}

class KillRun
{
public:
    KillRun(const WritePath &path, bool guarded) : path_(path), guarded_(guarded)
    {
        outcome_.path = std::string(path.name) + (guarded ? "" : " (no transaction)");
    }

    QString file() const { return work_.filePath(QStringLiteral("xs.mdb")); }

    void freshCopy() const { ASSERT_TRUE(copyDemoSchool(file())); }

    QStringList arguments(const QStringList &mode) const
    {
        QStringList all{QString::fromLatin1(path_.name), work_.path()};
        all << mode;
        if (!guarded_)
            all << QStringLiteral("unguarded");
        return all;
    }

    // The file as the path's preparation leaves it, before the write.
    void prepared()
    {
        freshCopy();
        QProcess child;
        child.start(QString::fromUtf8(QUORVANE_CHILD_PATH), arguments({QStringLiteral("prepare")}));
        ASSERT_TRUE(child.waitForFinished(60'000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        const Verdict ready = check(file(), {});
        before_ = ready.contents;
        linesBefore_ = ready.journalLines;
    }

    // The write run to its end: how many statements it takes, how long, and what it leaves.
    void reference()
    {
        ASSERT_NO_FATAL_FAILURE(prepared());
        freshCopy();
        QProcess child;
        child.start(QString::fromUtf8(QUORVANE_CHILD_PATH), arguments({QStringLiteral("count")}));
        ASSERT_TRUE(child.waitForFinished(60'000));
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        ASSERT_EQ(figures.size(), 2);
        statements_ = figures[0].toInt();
        outcome_.writeMicros = figures[1].toLongLong();
        const Verdict done = check(file(), path_.keeps);
        after_ = done.contents;
        ASSERT_TRUE(done.sound);
        ASSERT_TRUE(done.broken.isEmpty()) << done.broken.join(QLatin1Char(' ')).toStdString();
        ASSERT_NE(after_, before_) << "the write changed nothing";
        // One action, one line.
        ASSERT_GE(linesBefore_, 0);
        ASSERT_EQ(done.journalLines, linesBefore_ + 1);
        ASSERT_TRUE(done.journalWhole);
        ASSERT_GE(statements_, 1);
        ASSERT_NO_FATAL_FAILURE(measureFromOutside());
    }

    // How long the parent sees the write take, from its word to the child's end: the span the
    // random kills are spread over (the child's own figure leaves out its waking up).
    void measureFromOutside()
    {
        freshCopy();
        QProcess child;
        startSignalled(child);
        const auto start = std::chrono::steady_clock::now();
        go(child);
        ASSERT_TRUE(child.waitForFinished(60'000));
        ASSERT_EQ(child.exitCode(), 0);
        span_ =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }

    void startSignalled(QProcess &child) const
    {
        child.start(QString::fromUtf8(QUORVANE_CHILD_PATH), arguments({QStringLiteral("signal")}));
        ASSERT_TRUE(child.waitForStarted());
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(60'000));
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("ready"));
    }

    static void go(QProcess &child)
    {
        child.write("go\n");
        ASSERT_TRUE(child.waitForBytesWritten(60'000));
    }

    void judge()
    {
        const Verdict verdict = check(file(), path_.keeps);
        if (!verdict.sound)
            ++outcome_.unsound;
        if (!verdict.broken.isEmpty())
            ++outcome_.broken;
        if (verdict.contents != before_ && verdict.contents != after_)
            ++outcome_.partial;
        const qint64 linesWithIt = verdict.contents == after_ ? linesBefore_ + 1 : linesBefore_;
        const bool whole = verdict.contents == before_ || verdict.contents == after_;
        if (!verdict.journalWhole || (whole && verdict.journalLines != linesWithIt))
            ++outcome_.unjournaled;
    }

    void killAfterEachStatement()
    {
        for (int k = 1; k <= statements_; ++k) {
            freshCopy();
            QProcess child;
            child.start(QString::fromUtf8(QUORVANE_CHILD_PATH),
                        arguments({QStringLiteral("after"), QString::number(k)}));
            ASSERT_TRUE(child.waitForFinished(60'000));
            ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "statement " << k << " of " << statements_;
            ++outcome_.statementKills;
            judge();
        }
    }

    void killAtRandom(int times)
    {
        // A generator of the path's own, so that a run of one path replays the same moments.
        QRandomGenerator moments(killSeed() ^ qHash(QByteArray(path_.name)));
        for (int i = 0; i < times; ++i) {
            freshCopy();
            QProcess child;
            ASSERT_NO_FATAL_FAILURE(startSignalled(child));
            const auto delay =
                std::chrono::microseconds(qint64(moments.generateDouble() * double(span_.count())));
            ASSERT_NO_FATAL_FAILURE(go(child));
            const auto until = std::chrono::steady_clock::now() + delay;
            while (std::chrono::steady_clock::now() < until) {
            }
            ::kill(pid_t(child.processId()), SIGKILL);
            ASSERT_TRUE(child.waitForFinished(60'000));
            if (child.exitStatus() == QProcess::CrashExit)
                ++outcome_.timedKills;
            else
                ++outcome_.finishedFirst;
            judge();
        }
    }

    const Outcome &outcome() const { return outcome_; }
    void record() const { table().push_back(outcome_); }

private:
    const WritePath &path_;
    bool guarded_;
    QTemporaryDir work_;
    QByteArray before_;
    QByteArray after_;
    qint64 linesBefore_ = -1;
    int statements_ = 0;
    std::chrono::microseconds span_{1000};
    Outcome outcome_;
};

class KillTest : public ::testing::TestWithParam<WritePath>
{
};

TEST_P(KillTest, LeavesTheWriteWhollyThereOrWhollyAbsent)
{
    KillRun run(GetParam(), true);
    ASSERT_NO_FATAL_FAILURE(run.reference());
    ASSERT_NO_FATAL_FAILURE(run.killAfterEachStatement());
    ASSERT_NO_FATAL_FAILURE(run.killAtRandom(timedKillsPerPath()));
    run.record();
    const Outcome &outcome = run.outcome();
    EXPECT_GT(outcome.statementKills + outcome.timedKills, 0);
    EXPECT_EQ(outcome.unsound, 0);
    EXPECT_EQ(outcome.broken, 0);
    EXPECT_EQ(outcome.partial, 0);
    EXPECT_EQ(outcome.unjournaled, 0);
}

INSTANTIATE_TEST_SUITE_P(WritePaths, KillTest, ::testing::ValuesIn(writePaths()),
                         [](const ::testing::TestParamInfo<WritePath> &named) { return named.param.name; });

// The path run without its transaction and killed after each statement.
Outcome killedUnguarded(const char *name)
{
    const WritePath *path = findPath(QString::fromLatin1(name));
    EXPECT_NE(path, nullptr) << name;
    if (!path)
        return {};
    KillRun run(*path, false);
    run.reference();
    if (!::testing::Test::HasFatalFailure())
        run.killAfterEachStatement();
    run.record();
    return run.outcome();
}

// The same kills on cascades run without their transaction: the checks must see the damage, or
// the zeros above would prove nothing.
class UnguardedKillTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(UnguardedKillTest, IsCaughtHalfDone)
{
    EXPECT_GT(killedUnguarded(GetParam()).partial, 0);
}

INSTANTIATE_TEST_SUITE_P(Cascades, UnguardedKillTest,
                         ::testing::Values("ClassDelete", "StudentDelete", "StudentChangeNumber",
                                           "PlanReplace", "StudentImport", "StudentImportUndo"),
                         [](const ::testing::TestParamInfo<const char *> &named) { return named.param; });

// A one-row write without its transaction, killed between its row and its journal line: the checks
// must see the change without its line.
class UnguardedJournalKillTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(UnguardedJournalKillTest, IsCaughtWithoutItsLine)
{
    EXPECT_GT(killedUnguarded(GetParam()).unjournaled, 0);
}

INSTANTIATE_TEST_SUITE_P(OneRow, UnguardedJournalKillTest,
                         ::testing::Values("PaymentAppend", "PaymentCorrect", "ExamTypeRename"),
                         [](const ::testing::TestParamInfo<const char *> &named) { return named.param; });

} // namespace
} // namespace reliability
