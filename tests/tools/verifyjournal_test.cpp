// quorvane-init --verify-journal on a journal changed by hand with the sqlite3 tool.
#include "journal/journal.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "tests/support/testdatabase.h"
#include "tests/tools/inittool.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct HandEdit
{
    const char *name;
    const char *statements; // for the sqlite3 tool
    const char *firstBadLine;

    friend void PrintTo(const HandEdit &c, std::ostream *os) { *os << c.name; }
};

class VerifyJournalTool : public ::testing::TestWithParam<HandEdit>
{
protected:
    void SetUp() override
    {
        const auto made =
            inittool::run({QStringLiteral("--dir"), directory_.path(), QStringLiteral("--admin"),
                           QStringLiteral("教务处"), QStringLiteral("--password-stdin")},
                          "secret1\n");
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        // A connection of its own, closed when SetUp() returns, before the sqlite3 tool or
        // quorvane-init opens the file.
        const std::unique_ptr<db::Database> database = db::Database::ofFile(file());
        for (int i = 1; i <= 4; ++i) {
            db::Transaction transaction(*database);
            const QString number = QStringLiteral("1000%1").arg(i);
            ASSERT_TRUE(journal::record(
                *database, QStringLiteral("教务处"),
                {journal::action::pay,
                 QStringLiteral("jf"),
                 number,
                 number,
                 {journal::added(QStringLiteral("jf"), number, {QStringLiteral("交费")}, {1000.0 * i})}}));
            ASSERT_TRUE(transaction.commit());
        }
    }

    QString file() const { return directory_.filePath(QStringLiteral("xs.mdb")); }

    inittool::Run verify() const
    {
        return inittool::run(
            {QStringLiteral("--dir"), directory_.path(), QStringLiteral("--verify-journal")});
    }

    QTemporaryDir directory_;
};

// Shares the fixture but must not call GetParam(), since a TEST_F has no parameter set.
TEST_F(VerifyJournalTool, AWholeJournalIsToldWithItsLines)
{
    const inittool::Run checked = verify();
    EXPECT_EQ(checked.exitCode, 0) << checked.err.toStdString();
    EXPECT_TRUE(checked.out.contains(QStringLiteral("4 行"))) << checked.out.toStdString();
}

TEST_P(VerifyJournalTool, NamesTheFirstLineChangedByHand)
{
    QProcess sqlite;
    // The statements go as one argument with no shell between, so their quotes need no escaping.
    // The sqlite3 program must be on the PATH.
    sqlite.start(QStringLiteral("sqlite3"), {file(), QString::fromUtf8(GetParam().statements)});
    ASSERT_TRUE(sqlite.waitForFinished(30000));
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    const inittool::Run checked = verify();
    // A missing file also exits with 1, so the message on standard output is what shows that the
    // journal was read and found wrong.
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(
        checked.out.contains(QStringLiteral("第 %1 行不符").arg(QString::fromUtf8(GetParam().firstBadLine))))
        << checked.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, VerifyJournalTool,
    ::testing::Values(
        HandEdit{"edited", "update caozuojilu set 变化 = replace(变化, '2000', '200') where 序号 = 2", "2"},
        HandEdit{"deleted", "delete from caozuojilu where 序号 = 3", "4"},
        HandEdit{"inserted",
                 "insert into caozuojilu (序号, 时间, 操作员, 动作, 表名, 主键, 学号, 变化, 前哈希, 哈希) "
                 "select 5, "
                 "时间, '教务处', '交费', 表名, 主键, 学号, 变化, 哈希, 哈希 from caozuojilu where 序号 = 4",
                 "5"}));

// Needs no database, so it stays off the fixture; GoogleTest does not allow TEST and TEST_F under
// one suite name.
TEST(VerifyJournalToolRefuses, AFileThatIsNotThere)
{
    QTemporaryDir empty;
    const inittool::Run checked =
        inittool::run({QStringLiteral("--dir"), empty.path(), QStringLiteral("--verify-journal")});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(checked.err.contains(QStringLiteral("数据库文件不存在"))) << checked.err.toStdString();
}

} // namespace
