/*
 * Checks how placeholders in braces are turned into the real table and column names of a
 * statement. fillable judges a text, fill replaces the placeholders at run time, and sql does so
 * for a text given as a template argument and keeps the result.
 */
#include "core/statementtext.h"

#include <gmock/gmock.h>

#include <ostream>

namespace {

struct TextCase
{
    const char *text;
    bool fillable;

    friend void PrintTo(const TextCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }
};

class StatementTexts : public testing::TestWithParam<TextCase>
{
};

// The same check refuses the text of an sql<...>() at compile time.
TEST_P(StatementTexts, AreFillableOnlyWhenEveryPlaceholderNamesATableOrColumn)
{
    EXPECT_EQ(schema::statement::fillable(GetParam().text), GetParam().fillable);
}

// Names are matched exactly: {studentnumber} fails on one letter's case, and {学号} fails because it
// is the column's own name and not the placeholder for it. An unpaired, doubled or empty pair of
// braces fails too.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, StatementTexts,
    testing::Values(TextCase{"select 1", true}, TextCase{"select {studentNumber} from {xj}", true},
                    TextCase{"select {xj}.{studentNumber} from {xj} join {classes} on {classes}.{className} "
                             "= {xj}.{className}",
                             true},
                    TextCase{"select {studentnumber} from {xj}", false},
                    TextCase{"select {学号} from {xj}", false}, TextCase{"select {} from {xj}", false},
                    TextCase{"select {studentNumber from {xj}", false},
                    TextCase{"select {studentNumber} from {xj", false},
                    TextCase{"select studentNumber} from {xj}", false},
                    TextCase{"select {{studentNumber}} from {xj}", false}));

TEST(StatementText, FillsEachPlaceholderWithItsName)
{
    // Text outside the braces, the "?" for a bound value included, is left as it stands.
    EXPECT_EQ(schema::statement::fill("select {studentNumber}, {name} from {xj} where {className} = ?"),
              QStringLiteral("select 学号, 姓名 from xj where 班级 = ?"));
    EXPECT_EQ(schema::statement::fill("{users}.{right1}"), QStringLiteral("use.qx1"));
}

TEST(StatementText, IsFilledOnceAndKept)
{
    const QString &first = schema::sql<"select {score} from {cj} where {course} = ?">();
    EXPECT_EQ(first, QStringLiteral("select 分数 from cj where 课程名称 = ?"));
    // Equal addresses show that the second call returned the same string and did not fill another.
    EXPECT_EQ(&schema::sql<"select {score} from {cj} where {course} = ?">(), &first);
}

} // namespace
