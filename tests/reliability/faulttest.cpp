// Every write path on a disk that fills up, a drive that fails and a file turned read-only, at many
// points of the write: the write must stop with DatabaseUnavailable of that cause, never claim
// success, and leave the file as it was once it is opened again (the rollback journal undoes what was
// begun), its journal of changes too: no line of a change that is not there. QUORVANE_FAULT_POINTS sets how
// many write positions per path and fault are tried (8 unless set; 0 tries every one).
#include "tests/reliability/demoschool.h"
#include "tests/reliability/schoolcheck.h"
#include "tests/reliability/writepaths.h"
#include "tests/support/faultvfs.h"

#include "core/module1.h"
#include "core/password.h"
#include "platform/db/database.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/testhooks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <tuple>

namespace reliability {
namespace {

using Cause = db::DatabaseUnavailable::Cause;
using faultvfs::Fault;

struct FaultRow
{
    std::string path;
    std::string fault;
    int writes = 0;
    int runs = 0;
    int reported = 0; // stopped with DatabaseUnavailable of the fault's cause
    int claimedSuccess = 0;
    int otherAnswer = 0; // false or another cause
    int halfWritten = 0;

    int bad() const { return claimedSuccess + otherAnswer + halfWritten; }
};

std::vector<FaultRow> &faultTable()
{
    static std::vector<FaultRow> rows;
    return rows;
}

class PrintFaultTable : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (faultTable().empty())
            return;
        std::printf("\n%-22s %-9s %7s %6s %9s %9s %7s %12s %5s\n", "path", "fault", "writes", "runs",
                    "reported", "success?", "other", "half-written", "bad");
        int runs = 0, bad = 0;
        for (const FaultRow &row : faultTable()) {
            std::printf("%-22s %-9s %7d %6d %9d %9d %7d %12d %5d\n", row.path.c_str(), row.fault.c_str(),
                        row.writes, row.runs, row.reported, row.claimedSuccess, row.otherAnswer,
                        row.halfWritten, row.bad());
            runs += row.runs;
            bad += row.bad();
        }
        std::printf("%-22s %-9s %7s %6d %9s %9s %7s %12s %5d\n", "total", "", "", runs, "", "", "", "", bad);
        std::fflush(stdout);
    }
};

const auto *const printFaultTable = ::testing::AddGlobalTestEnvironment(new PrintFaultTable);

Cause causeOf(Fault fault)
{
    switch (fault) {
    case Fault::DiskFull:
        return Cause::DiskFull;
    case Fault::IoError:
        return Cause::IoError;
    case Fault::ReadOnly:
        return Cause::ReadOnly;
    }
    return Cause::Other;
}

// The write positions to fail: the first few, the last few and evenly between, or every one.
std::set<int> positions(int writes)
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUORVANE_FAULT_POINTS", &ok);
    const int points = ok ? asked : 8;
    std::set<int> chosen;
    if (points == 0 || points >= writes) {
        for (int n = 1; n <= writes; ++n)
            chosen.insert(n);
        return chosen;
    }
    for (int n : {1, 2, writes - 1, writes})
        if (n >= 1)
            chosen.insert(n);
    for (int i = 1; int(chosen.size()) < points && i < points; ++i)
        chosen.insert(1 + (writes - 1) * i / points);
    return chosen;
}

class FaultTest : public ::testing::TestWithParam<std::tuple<WritePath, Fault>>
{
protected:
    void SetUp() override
    {
        password::setIterations(1000);
        Module1::setProgramDir(work_.path());
        // As the program's start-up does: a write whose transaction is its first statement needs it.
        db::Database::shared().setLocation(Module1::location());
    }
    void TearDown() override
    {
        db::Database::shared().close();
        Module1::setProgramDir(QString());
    }

    QString file() const { return work_.filePath(QStringLiteral("xs.mdb")); }

    // A fresh school and the write made for it, read (or, for an undo, written) before any fault is
    // armed; the write's own writes are counted from then on.
    Write fresh(faultvfs::Installed &vfs)
    {
        db::Database::shared().close();
        EXPECT_TRUE(copyDemoSchool(file()));
        vfs.disarm();
        Write write = std::get<0>(GetParam()).prepare();
        vfs.disarm();
        return write;
    }

    // The file as the preparation leaves it, its journal's lines counted.
    Verdict prepared(faultvfs::Installed &vfs)
    {
        fresh(vfs);
        db::Database::shared().close();
        return check(file(), {});
    }

    QTemporaryDir work_;
};

TEST_P(FaultTest, StopsWithTheCauseAndLeavesNothingHalfWritten)
{
    const auto &[path, fault] = GetParam();
    faultvfs::Installed vfs;
    const Verdict demo = prepared(vfs);
    const QByteArray before = demo.contents;

    FaultRow row{path.name, faultvfs::name(fault)};
    {
        const Write write = fresh(vfs);
        ASSERT_TRUE(write());
        row.writes = vfs.writes();
        vfs.disarm();
        db::Database::shared().close();
        const Verdict written = check(file(), {});
        EXPECT_EQ(written.journalLines, demo.journalLines + 1);
        EXPECT_TRUE(written.journalWhole);
    }
    ASSERT_GT(row.writes, 0);

    for (int n : positions(row.writes)) {
        const Write write = fresh(vfs);
        vfs.failAt(n, fault);
        try {
            if (write())
                ++row.claimedSuccess;
            else
                ++row.otherAnswer;
        } catch (const db::DatabaseUnavailable &unavailable) {
            if (unavailable.cause() == causeOf(fault))
                ++row.reported;
            else
                ++row.otherAnswer;
        }
        ++row.runs;
        EXPECT_TRUE(vfs.failed()) << "write " << n;
        vfs.disarm();
        db::Database::shared().close();
        const Verdict verdict = check(file(), path.keeps);
        if (!verdict.sound || !verdict.broken.isEmpty() || verdict.contents != before ||
            verdict.journalLines != demo.journalLines || !verdict.journalWhole)
            ++row.halfWritten;
    }
    faultTable().push_back(row);
    EXPECT_EQ(row.reported, row.runs);
    EXPECT_EQ(row.claimedSuccess, 0);
    EXPECT_EQ(row.otherAnswer, 0);
    EXPECT_EQ(row.halfWritten, 0);
}

INSTANTIATE_TEST_SUITE_P(WritePaths, FaultTest,
                         ::testing::Combine(::testing::ValuesIn(writePaths()),
                                            ::testing::Values(Fault::DiskFull, Fault::IoError,
                                                              Fault::ReadOnly)),
                         [](const ::testing::TestParamInfo<std::tuple<WritePath, Fault>> &named) {
                             return std::string(std::get<0>(named.param).name) + "_" +
                                    faultvfs::name(std::get<1>(named.param));
                         });

} // namespace
} // namespace reliability

namespace reliability {
namespace {

// Without its transaction a class delete that meets a full disk halfway leaves the statements before
// it done: the check above would count that, so its zeros mean something.
TEST(UnguardedFaultTest, ClassDeleteIsCaughtHalfWritten)
{
    password::setIterations(1000);
    QTemporaryDir work;
    Module1::setProgramDir(work.path());
    const QString file = work.filePath(QStringLiteral("xs.mdb"));
    faultvfs::Installed vfs;
    db::testhooks::setTransactionsSkipped(true);
    const QByteArray before = contents(demoSchool());
    int writes = 0;
    {
        ASSERT_TRUE(copyDemoSchool(file));
        vfs.disarm();
        ASSERT_TRUE(findPath(QStringLiteral("ClassDelete"))->prepare()());
        writes = vfs.writes();
    }
    db::Database::shared().close();
    ASSERT_TRUE(copyDemoSchool(file));
    const Write write = findPath(QStringLiteral("ClassDelete"))->prepare();
    vfs.failAt(writes, Fault::DiskFull);
    EXPECT_THROW(write(), db::DatabaseUnavailable);
    vfs.disarm();
    db::testhooks::setTransactionsSkipped(false);
    db::Database::shared().close();
    Module1::setProgramDir(QString());
    EXPECT_NE(check(file, allRelations()).contents, before);
}

} // namespace
} // namespace reliability
