#include "core/journaled.h"
#include "core/module1.h"
#include "journal/journal.h"
#include "journal/journalstore.h"
#include "payments/paymentstore.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "tests/support/testdatabase.h"
#include "tests/support/twodesks.h"

#include <sqlite3.h>

namespace {

journal::Action paymentOf(const QString &number, double paid)
{
    return {journal::action::pay,
            QStringLiteral("jf"),
            number + QStringLiteral("|2024---2025年度第一学期"),
            number,
            {journal::added(QStringLiteral("jf"), number, {QStringLiteral("学号"), QStringLiteral("交费")},
                            {number, paid})}};
}

class JournalChain : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        Module1::curuser = QStringLiteral("王会计");
        Clock::setFixed(QDateTime(QDate(2024, 9, 2), QTime(8, 30, 5)));
    }
    void TearDown() override
    {
        Clock::reset();
        TestDatabase::TearDown();
    }

    void writeLines(int count)
    {
        for (int i = 1; i <= count; ++i) {
            db::Transaction transaction;
            ASSERT_TRUE(journaled::record(paymentOf(QStringLiteral("1000%1").arg(i), 100.0 * i)));
            ASSERT_TRUE(transaction.commit());
        }
    }

    // A statement on the stored journal from outside the program: the sqlite3 library on the file
    // itself, as an SQLite tool would run it, or a second connection to the server.
    void byHand(const char *statement)
    {
        if (runsOnServer()) {
            execute(db::Query(statement));
            return;
        }
        db::Database::shared().close();
        sqlite3 *connection = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file().toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        char *error = nullptr;
        const int result = sqlite3_exec(connection, statement, nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(connection);
        ASSERT_EQ(result, SQLITE_OK) << message;
    }

    journal::Verdict verified()
    {
        useDatabase();
        return journal::verify(db::Database::shared());
    }
};

TEST_F(JournalChain, LinesFollowOneAnotherAndCheckWhole)
{
    writeLines(3);
    const Rows lines =
        rows(db::Query("select 序号, 时间, 操作员, 动作, 学号, 前哈希, 哈希 from caozuojilu order by 序号"));
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i][0], QString::number(i + 1));
        EXPECT_EQ(lines[i][1], QStringLiteral("2024-09-02 08:30:05"));
        EXPECT_EQ(lines[i][2], QStringLiteral("王会计"));
        EXPECT_EQ(lines[i][3], QStringLiteral("交费"));
        EXPECT_EQ(lines[i][4], QStringLiteral("1000%1").arg(i + 1));
        EXPECT_EQ(lines[i][5], i == 0 ? QString() : lines[i - 1][6]);
        EXPECT_EQ(lines[i][6].size(), 64);
    }
    const journal::Verdict verdict = verified();
    EXPECT_TRUE(verdict.sound()) << verdict.problem.toStdString();
    EXPECT_EQ(verdict.linesChecked, 3);
}

// The chain's end is read by a statement the connection keeps. Read outside a write (a restore reads
// the replaced journal's last line so), it must leave the file free for another program to write.
TEST_F(JournalChain, ReadingTheChainsEndLeavesTheFileFree)
{
    if (runsOnServer())
        GTEST_SKIP() << "the file's own lock";
    writeLines(2);
    const std::optional<journal::store::ChainEnd> end = journal::store::chainEnd(db::Database::shared());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->sequence, 2);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    const int result = sqlite3_exec(other, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(result, SQLITE_OK);
}

TEST_F(JournalChain, AnEmptyJournalIsWhole)
{
    const journal::Verdict verdict = verified();
    EXPECT_TRUE(verdict.sound());
    EXPECT_EQ(verdict.linesChecked, 0);
}

TEST_F(JournalChain, ALineRolledBackWithItsChangeLeavesNoGap)
{
    writeLines(1);
    {
        db::Transaction transaction;
        ASSERT_TRUE(journaled::record(paymentOf(QStringLiteral("20001"), 1)));
        // The change is refused: its line goes with it.
        Module1::runsql(db::Query("insert into 不存在 values (1)"));
        EXPECT_FALSE(transaction.commit());
    }
    writeLines(1);
    EXPECT_EQ(rows(db::Query("select 序号, 学号 from caozuojilu order by 序号")),
              rowsOf({{"1", "10001"}, {"2", "10001"}}));
    EXPECT_TRUE(verified().sound());
}

struct Tampering
{
    const char *name;
    std::vector<const char *> statements;
    qint64 firstBadLine;

    friend void PrintTo(const Tampering &c, std::ostream *os) { *os << c.name; }
};

class JournalTampered : public JournalChain, public ::testing::WithParamInterface<Tampering>
{
};

// Each fixture changes the journal of five lines by hand; the check names the first line that no longer
// matches.
TEST_P(JournalTampered, TheCheckNamesTheFirstLineThatDoesNotMatch)
{
    writeLines(5);
    for (const char *statement : GetParam().statements)
        byHand(statement);
    const journal::Verdict verdict = verified();
    ASSERT_FALSE(verdict.sound());
    EXPECT_EQ(verdict.firstBadLine, GetParam().firstBadLine);
    EXPECT_FALSE(verdict.problem.isEmpty());
    EXPECT_TRUE(journal::describe(verdict).contains(QString::number(GetParam().firstBadLine)));
}

INSTANTIATE_TEST_SUITE_P(
    ByHand, JournalTampered,
    ::testing::Values(
        // An amount rewritten in the line's JSON: its own hash no longer matches.
        Tampering{"edited", {"update caozuojilu set 变化 = replace(变化, '300', '3000') where 序号 = 3"}, 3},
        // The operator rewritten: the same.
        Tampering{"operator_edited", {"update caozuojilu set 操作员 = '李老师' where 序号 = 2"}, 2},
        // A line removed: the next one's number does not follow.
        Tampering{"deleted", {"delete from caozuojilu where 序号 = 2"}, 3},
        // A line removed and the later ones renumbered: the next one's link does not match.
        Tampering{"deleted_renumbered",
                  {"delete from caozuojilu where 序号 = 2",
                   "update caozuojilu set 序号 = 序号 + 100 where 序号 > 2",
                   "update caozuojilu set 序号 = 序号 - 101 where 序号 > 100"},
                  2},
        // A line inserted at the end with a made-up hash.
        Tampering{"inserted",
                  {"insert into caozuojilu (序号, 时间, 操作员, 动作, 表名, 主键, 学号, 变化, 前哈希, 哈希) "
                   "select 6, "
                   "时间, 操作员, 动作, 表名, 主键, 学号, 变化, 哈希, 哈希 from caozuojilu where 序号 = 5"},
                  6},
        // A line inserted in the middle, copied from another with its own hash, the later ones moved up.
        Tampering{"inserted_between",
                  {"update caozuojilu set 序号 = 序号 + 10 where 序号 > 2",
                   "update caozuojilu set 序号 = 序号 - 9 where 序号 > 10",
                   "insert into caozuojilu (序号, 时间, 操作员, 动作, 表名, 主键, 学号, 变化, "
                   "前哈希, 哈希) select 3, 时间, 操作员, 动作, 表名, 主键, 学号, 变化, 前哈希, 哈希 from "
                   "caozuojilu where 序号 = 2"},
                  3},
        // The first line removed: the chain must start at 1.
        Tampering{"first_deleted", {"delete from caozuojilu where 序号 = 1"}, 2},
        // The list of each line's students is not in the chain, but all of it follows from the lines:
        // a student's number changed in it, the line's student taken off or another added, a line's
        // student moved to another line, a student listed under a line the journal does not have.
        Tampering{"student_edited", {"update caozuojilu_xuesheng set 学号 = '99999' where 序号 = 3"}, 3},
        Tampering{"student_deleted", {"delete from caozuojilu_xuesheng where 序号 = 2"}, 2},
        Tampering{"student_added", {"insert into caozuojilu_xuesheng (序号, 学号) values (4, '10001')"}, 4},
        Tampering{"student_moved", {"update caozuojilu_xuesheng set 序号 = 5 where 序号 = 4"}, 4},
        Tampering{
            "student_of_no_line", {"insert into caozuojilu_xuesheng (序号, 学号) values (99, '10001')"}, 99},
        Tampering{
            "student_of_line_zero", {"insert into caozuojilu_xuesheng (序号, 学号) values (0, '10001')"}, 0},
        // Both changed: the line first met is named.
        Tampering{"student_before_edited_line",
                  {"update caozuojilu_xuesheng set 学号 = '99999' where 序号 = 2",
                   "update caozuojilu set 操作员 = '李老师' where 序号 = 4"},
                  2},
        Tampering{"student_after_deleted_line",
                  {"delete from caozuojilu where 序号 = 2",
                   "update caozuojilu_xuesheng set 学号 = '99999' where 序号 = 4"},
                  3}));

// A line of several students (a class deleted, a number changed) is found under each of them.
TEST_F(JournalChain, EveryStudentALineTouchesIsListedOnce)
{
    writeLines(1);
    const QStringList columns = {QStringLiteral("学号"), QStringLiteral("姓名")};
    journal::Action cascade{journal::action::deleteClass,
                            QStringLiteral("class"),
                            QStringLiteral("汽修1班"),
                            {},
                            {journal::removed(QStringLiteral("xj"), QStringLiteral("20001"), columns,
                                              {QStringLiteral("20001"), QStringLiteral("甲")}),
                             journal::changed(QStringLiteral("jf"), QStringLiteral("20003"), columns,
                                              {QStringLiteral("20002"), QStringLiteral("乙")},
                                              {QStringLiteral("20003"), QStringLiteral("乙")}),
                             journal::removed(QStringLiteral("cj"), QStringLiteral("20001"), columns,
                                              {QStringLiteral("20001"), QStringLiteral("甲")}),
                             journal::removed(QStringLiteral("class"), QStringLiteral("汽修1班"),
                                              {QStringLiteral("班级")}, {QStringLiteral("汽修1班")})}};
    {
        db::Transaction transaction;
        ASSERT_TRUE(journaled::record(cascade));
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(rows(db::Query("select 序号, 学号 from caozuojilu_xuesheng order by 序号, 学号")),
              rowsOf({{"1", "10001"}, {"2", "20001"}, {"2", "20002"}, {"2", "20003"}}));
    EXPECT_EQ(rows(db::Query("select 学号 from caozuojilu where 序号 = 2")), rowsOf({{""}}));
}

// An import of more students than one statement lists: every one of them is found.
TEST_F(JournalChain, ALineOfManyStudentsListsThemAll)
{
    journal::Action import{journal::action::importStudents, QStringLiteral("xj"), {}, {}, {}};
    for (int i = 0; i < 1201; ++i)
        import.changes.push_back(journal::added(QStringLiteral("xj"), QString::number(30000 + i),
                                                {QStringLiteral("学号")}, {QString::number(30000 + i)}));
    {
        db::Transaction transaction;
        ASSERT_TRUE(journaled::record(import));
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(
        rows(db::Query(
            "select count(distinct 学号), min(学号), max(学号) from caozuojilu_xuesheng where 序号 = 1")),
        rowsOf({{"1201", "30000", "31200"}}));
}

TEST_F(JournalChain, TheNextLineFollowsTheLastWhateverItsNumber)
{
    writeLines(2);
    EXPECT_EQ(journal::store::chainEnd(db::Database::shared())->sequence, 2);
    writeLines(1);
    const auto end = journal::store::chainEnd(db::Database::shared());
    ASSERT_TRUE(end);
    EXPECT_EQ(end->sequence, 3);
    EXPECT_EQ(end->hash, rows(db::Query("select 哈希 from caozuojilu where 序号 = 3")).value(0).value(0));
}

// Two desks pay at the same moment while a third program holds the write lock and pays too: each
// line follows the one written before it, whichever desk wrote it, and the chain is one.
class TwoDesksJournaling : public JournalChain
{
};

TEST_F(TwoDesksJournaling, Desk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksJournaling.WriteOneChain";
    // As the program's start-up does: the payment's transaction is its first statement.
    twodesks::runDesk([] { db::Database::shared().setLocation(Module1::location()); },
                      [] {
                          EXPECT_TRUE(payments::store::appendPayment(
                              {QStringLiteral("10001"), QStringLiteral("2024---2025年度第一学期"), 100, 0,
                               QDate(2024, 9, 2), QStringLiteral("甲")}));
                      });
}

TEST_F(TwoDesksJournaling, WriteOneChain)
{
    twodesks::saveAtOnce(*this, "TwoDesksJournaling.Desk", [] {
        EXPECT_TRUE(payments::store::appendPayment({QStringLiteral("10002"),
                                                    QStringLiteral("2024---2025年度第一学期"), 100, 0,
                                                    QDate(2024, 9, 2), QStringLiteral("乙")}));
    });
    EXPECT_EQ(rows(db::Query("select 序号, 学号 from caozuojilu order by 序号")),
              rowsOf({{"1", "10002"}, {"2", "10001"}, {"3", "10001"}}));
    EXPECT_EQ(count(QStringLiteral("jf")), 3);
    const journal::Verdict verdict = verified();
    EXPECT_TRUE(verdict.sound()) << verdict.problem.toStdString();
    EXPECT_EQ(verdict.linesChecked, 3);
}

} // namespace
