/*
 * Checks the arithmetic behind the statistics without a window or a database. Scores are turned
 * into whole hundredths first, and every rate, average and deviation is then compared as a whole
 * number, so no test depends on floating-point closeness. The tests go from the figures of one
 * list of scores to their grouping by course and class, and end with the foot and the places of a
 * score sheet.
 */
#include "scores/scorestatistics.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Scores as the operator types them: at most two decimals.
std::vector<qint64> hundredths(const std::vector<double> &scores)
{
    std::vector<qint64> values;
    for (const double score : scores)
        values.push_back(scores::toHundredths(score));
    return values;
}

// One list of scores with the figures expected from it, all as scaled whole numbers.
struct FiguresCase
{
    const char *name;
    std::vector<double> scores;
    int count;
    // In tenths, with a half rounded up: one 90 and seven 60s give 510 / 8 = 63.75, which is
    // stored as 638.
    qint64 averageTenths;
    qint64 highest;
    qint64 lowest;
    // In tenths of a percent: 667 stands for 66.7% and 1000 for everyone.
    qint64 passTenths;
    // Excellent begins at 90. Among 100, 89.99, 80, 79.99, 70 and 69.99 only the first counts,
    // which gives 167.
    qint64 excellentTenths;
    // In hundredths, taken over all the scores: for 12, 59.99 and 0 the spread is 25.918…, so
    // 2592.
    qint64 deviationHundredths;
    std::array<int, scores::bandCount> bands;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of its
// raw bytes.
void PrintTo(const FiguresCase &figuresCase, std::ostream *out)
{
    *out << figuresCase.name;
}

class CourseFiguresOf : public testing::TestWithParam<FiguresCase>
{
};

TEST_P(CourseFiguresOf, AreExactFromTheHundredths)
{
    const FiguresCase &expected = GetParam();
    // The case without scores passes through here too and must give zeros throughout, although
    // there is no count to divide by.
    const scores::Figures figures = scores::figuresOf(hundredths(expected.scores));
    EXPECT_EQ(figures.count, expected.count);
    EXPECT_EQ(figures.averageTenths, expected.averageTenths);
    EXPECT_EQ(figures.highestHundredths, expected.highest);
    EXPECT_EQ(figures.lowestHundredths, expected.lowest);
    EXPECT_EQ(figures.passTenths, expected.passTenths);
    EXPECT_EQ(figures.excellentTenths, expected.excellentTenths);
    EXPECT_EQ(figures.deviationHundredths, expected.deviationHundredths);
    EXPECT_EQ(figures.bands, expected.bands);
}

// Hand-worked: 64.25 and 55.75 average exactly 60.0; 60, 70, 80 spread by sqrt(200/3) = 8.165;
// two of three passing is 66.666… % → 66.7 %, one of eight is exactly 12.5 %, one of six 16.666… %.
INSTANTIATE_TEST_SUITE_P(
    Statistics, CourseFiguresOf,
    testing::Values(
        FiguresCase{"NoScores", {}, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0}},
        FiguresCase{"OneStudent", {77.5}, 1, 775, 7750, 7750, 1000, 0, 0, {0, 0, 1, 0, 0}},
        FiguresCase{"EveryoneFails", {12, 59.99, 0}, 3, 240, 5999, 0, 0, 0, 2592, {3, 0, 0, 0, 0}},
        FiguresCase{
            "HundredthsMeetAtTheHalf", {64.25, 55.75}, 2, 600, 6425, 5575, 500, 0, 425, {1, 1, 0, 0, 0}},
        FiguresCase{"TwoOfThreePass", {60, 70, 50}, 3, 600, 7000, 5000, 667, 0, 816, {1, 1, 1, 0, 0}},
        FiguresCase{"SpreadOfThree", {60, 70, 80}, 3, 700, 8000, 6000, 1000, 0, 816, {0, 1, 1, 1, 0}},
        FiguresCase{"OneOfEightExcellent",
                    {90, 60, 60, 60, 60, 60, 60, 60},
                    8,
                    638,
                    9000,
                    6000,
                    1000,
                    125,
                    992,
                    {0, 7, 0, 0, 1}},
        FiguresCase{"OneOfSixExcellent",
                    {100, 89.99, 80, 79.99, 70, 69.99},
                    6,
                    817,
                    10000,
                    6999,
                    1000,
                    167,
                    1067,
                    {0, 1, 2, 2, 1}}),
    [](const testing::TestParamInfo<FiguresCase> &param) { return std::string(param.param.name); });

// The limits are tried from both sides: 59.99 is still in the lowest band and 60.00 in the next.
// The ends are open, so 100 shares the band of 90 and a negative score stays in band 0 instead of
// giving a negative index.
TEST(ScoreBands, EachScoreFallsInTheBandOfItsFloor)
{
    EXPECT_EQ(scores::bandOf(0), 0);
    EXPECT_EQ(scores::bandOf(5999), 0);
    EXPECT_EQ(scores::bandOf(6000), 1);
    EXPECT_EQ(scores::bandOf(8999), 3);
    EXPECT_EQ(scores::bandOf(9000), 4);
    EXPECT_EQ(scores::bandOf(10000), 4);
    EXPECT_EQ(scores::bandOf(-100), 0);
}

TEST(ScoreRates, PercentTextKeepsOneDecimal)
{
    EXPECT_EQ(scores::percentText(1000), QStringLiteral("100.0%"));
    EXPECT_EQ(scores::percentText(667), QStringLiteral("66.7%"));
    // Below one percent the zero before the point must stay.
    EXPECT_EQ(scores::percentText(5), QStringLiteral("0.5%"));
}

TEST(GradeStatistics, EachCourseAcrossTheGradeThenClassByClassInTheOrderTheyCome)
{
    // 语文 comes back after 数学, so its later scores must join the group already begun. The order
    // expected is that of first appearance, for the courses as well as for the classes in them.
    const std::vector<scores::ScoreSample> samples{
        {QStringLiteral("计算机1班"), QStringLiteral("语文"), QVariant(80.0)},
        {QStringLiteral("计算机1班"), QStringLiteral("数学"), QVariant(50.0)},
        {QStringLiteral("计算机1班"), QStringLiteral("语文"), QVariant(60.0)},
        // A student of the second class has no 数学: that course counts two scores, not three.
        {QStringLiteral("计算机2班"), QStringLiteral("语文"), QVariant(95.0)},
    };
    const std::vector<scores::CourseFigures> lines = scores::courseFigures(samples);
    ASSERT_EQ(lines.size(), 5u);
    const auto expectLine = [&](size_t index, const char *course, const char *className, int count,
                                qint64 average) {
        EXPECT_EQ(lines[index].course, QString::fromUtf8(course)) << index;
        EXPECT_EQ(lines[index].className, QString::fromUtf8(className)) << index;
        EXPECT_EQ(lines[index].figures.count, count) << index;
        EXPECT_EQ(lines[index].figures.averageTenths, average) << index;
    };
    // An empty class name marks the line of the whole grade: 80 + 60 + 95 = 235, divided by 3 is
    // 78.33, so 783.
    expectLine(0, "语文", "", 3, 783);
    expectLine(1, "语文", "计算机1班", 2, 700);
    expectLine(2, "语文", "计算机2班", 1, 950);
    // The samples hold two classes, so 数学 gets both its lines although only one class has a score
    // in it and the two show the same figures.
    expectLine(3, "数学", "", 1, 500);
    expectLine(4, "数学", "计算机1班", 1, 500);
}

TEST(GradeStatistics, OneClassGivesOneLinePerCourse)
{
    const std::vector<scores::CourseFigures> lines =
        scores::courseFigures({{QStringLiteral("会计1班"), QStringLiteral("语文"), QVariant(80.0)},
                               {QStringLiteral("会计1班"), QStringLiteral("语文"), QVariant(70.0)}});
    // With a single class in the samples, its line would repeat that of the whole group, so only
    // the one with the empty name is given.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].className.isEmpty());
    EXPECT_EQ(lines[0].figures.count, 2);
}

// Builds a student's line with just what these tests need: number, cells and total. A missing
// score leaves its cell not present and adds nothing to the total, which keeps it apart from a
// score of 0.
scores::StudentLine student(const char *number, std::vector<std::optional<double>> scores)
{
    scores::StudentLine line;
    line.number = QString::fromUtf8(number);
    for (const std::optional<double> &score : scores) {
        scores::ScoreCell cell;
        if (score) {
            cell.present = true;
            cell.hundredths = scores::toHundredths(*score);
            line.totalHundredths += cell.hundredths;
        }
        line.scores.push_back(cell);
    }
    return line;
}

TEST(ScoreSheetFoot, AStudentWithoutAScoreIsNotCountedInThatCourse)
{
    scores::ScoreTable table;
    table.courses = {QStringLiteral("语文"), QStringLiteral("数学")};
    table.students = {student("1", {80, 40}), student("2", {70, std::nullopt}), student("3", {55.75, 64.25})};
    const std::vector<scores::Figures> columns = scores::columnFigures(table);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].count, 3);
    EXPECT_EQ(columns[0].averageTenths, 686); // 205.75 / 3 = 68.58…
    EXPECT_EQ(columns[0].passTenths, 667);
    // Only 40 and 64.25 count here. Dividing by all three students would lower the average and
    // turn the pass rate of one in two into one in three.
    EXPECT_EQ(columns[1].count, 2);
    EXPECT_EQ(columns[1].averageTenths, 521); // 104.25 / 2 = 52.125
    EXPECT_EQ(columns[1].passTenths, 500);
}

TEST(ScoreSheetRanks, EqualTotalsShareAPlaceAndTheNextIsSkipped)
{
    scores::ScoreTable table;
    table.students = {student("1", {70}), student("2", {90}), student("3", {70}), student("4", {50}),
                      student("5", {90})};
    // A place is one more than the number of higher totals: both 90s are first, both 70s third
    // because two stand above them, and 50 is fifth.
    EXPECT_EQ(scores::totalRanks(table), (std::vector<int>{3, 1, 3, 5, 1}));
}

} // namespace
