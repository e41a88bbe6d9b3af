/*
 * Checks how stored scores become totals, averages and the table of a class. The first tests are
 * pure arithmetic on hundredths; the others write rows through the test database and read them
 * back with readScoreTable. They cover what the rows may hold beyond the usual: a course stored
 * twice, and scores stored as text.
 */
#include "scores/scoretable.h"
#include "tests/support/testdatabase.h"

namespace {

// Scores of one student with the total and average as they are shown, so both the sum and its text
// are checked.
struct AverageCase
{
    std::vector<double> scores;
    const char *total;
    const char *average;

    friend void PrintTo(const AverageCase &c, std::ostream *os)
    {
        *os << c.total << " / " << c.scores.size();
    }
};

class ExactArithmetic : public testing::TestWithParam<AverageCase>
{
};

// Hundredths add up exactly, and the average rounds half up from the exact quotient.
TEST_P(ExactArithmetic, TotalAndAverage)
{
    const AverageCase &c = GetParam();
    qint64 total = 0;
    // Each score is made whole before it is added: 64.2 and 55.7 become 6420 + 5570 = 11990, where
    // adding the doubles could leave a remainder.
    for (double score : c.scores)
        total += scores::toHundredths(score);
    EXPECT_EQ(scores::hundredthsText(total), QString::fromUtf8(c.total));
    // 11990 over two scores is 59.95, which rounds up to 60 and is shown without a decimal. 50.15
    // gives 50.2, but 0.015 stays below the half of a tenth and gives 0.
    EXPECT_EQ(scores::tenthsText(scores::averageTenths(total, int(c.scores.size()))),
              QString::fromUtf8(c.average));
}

INSTANTIATE_TEST_SUITE_P(
    ScoreTable, ExactArithmetic,
    testing::Values(AverageCase{{85, 55, 90}, "230", "76.7"}, AverageCase{{59, 60}, "119", "59.5"},
                    AverageCase{{64.2, 55.7}, "119.9", "60"}, AverageCase{{50.1, 50.2}, "100.3", "50.2"},
                    AverageCase{{85.25, 90}, "175.25", "87.6"}, AverageCase{{0.01, 0.02}, "0.03", "0"},
                    AverageCase{{0.05}, "0.05", "0.1"}, AverageCase{{100, 100, 100}, "300", "100"},
                    AverageCase{{99.99, 99.99, 99.99}, "299.97", "100"},
                    AverageCase{{33.33, 33.33, 33.34}, "100", "33.3"}),
    [](const testing::TestParamInfo<AverageCase> &param) { return "case" + std::to_string(param.index); });

TEST(ScoreTable, NegativeAmountsRoundTowardsPlusInfinityAtTheHalf)
{
    EXPECT_EQ(scores::hundredthsText(-105), QStringLiteral("-1.05"));
    // -1.05 lies halfway between -1.1 and -1.0 and goes to the higher one, -10 tenths. Rounding
    // away from zero would give -11.
    EXPECT_EQ(scores::averageTenths(-105, 1), -10);
    EXPECT_EQ(scores::averageTenths(-115, 1), -11);
}

// Fixture with one student in 计算机1班 and no scores; each test adds its own.
class ScoreTableRead : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        insert(QStringLiteral("xj"), {QStringLiteral("07001"),
                                      QStringLiteral("张三"),
                                      QStringLiteral("男"),
                                      QStringLiteral("计算机1班"),
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {}});
    }
    // The score is a QVariant so that a test can store a text where a number belongs. Semester and
    // type must match those in read(), or the row is not found.
    void addScore(const QVariant &score, const char *course = "语文")
    {
        insert(QStringLiteral("cj"), {QStringLiteral("07001"), QStringLiteral("2007---2008年级第一学期"),
                                      QStringLiteral("期中考试"), QString::fromUtf8(course), score});
    }
    scores::ScoreTable read()
    {
        return scores::readScoreTable(QStringLiteral("计算机1班"), QStringLiteral("2007---2008年级第一学期"),
                                      QStringLiteral("期中考试"));
    }
};

// A course twice in one student's rows keeps both scores, in two columns of that name.
TEST_F(ScoreTableRead, ACourseStoredTwiceGetsASecondColumn)
{
    addScore(80);
    addScore(40);
    const scores::ScoreTable table = read();
    // The total below takes in both columns, 80 + 40 = 120, so neither score replaces the other.
    EXPECT_EQ(table.courses, textsOf({"语文", "语文"}));
    ASSERT_EQ(table.students.size(), 1u);
    EXPECT_EQ(table.students[0].scores[1].text, QStringLiteral("40"));
    EXPECT_EQ(table.students[0].total, QStringLiteral("120"));
}

// A score written as text behind the program's back reads as the number it starts with.
TEST_F(ScoreTableRead, AScoreStoredAsTextCountsAsTheNumberItStartsWith)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    execute(db::Query("create table cj2 as select * from cj"));
    execute(db::Query("drop table cj"));
    // The table is made anew with no type for 分数, so the column keeps the texts as they are given.
    execute(db::Query("create table cj (学号 text, 学期 text, 类型 text, 课程名称 text, 分数)"));
    addScore(QStringLiteral("58.5分"));
    addScore(QStringLiteral("abc"), "数学");
    const scores::ScoreTable table = read();
    ASSERT_EQ(table.students.size(), 1u);
    const scores::StudentLine &line = table.students[0];
    // The cell shows the stored text whole, while the sum uses only the 58.5 at its start.
    EXPECT_EQ(line.scores[0].text, QStringLiteral("58.5分"));
    EXPECT_TRUE(line.scores[0].failing);
    EXPECT_TRUE(line.scores[1].failing);
    EXPECT_EQ(line.total, QStringLiteral("58.5"));
    // abc counts as 0 but still as a score, so the average is 58.5 / 2 = 29.25, rounded up to
    // 29.3.
    EXPECT_EQ(line.average.text, QStringLiteral("29.3"));
}

} // namespace
