/*
 * Runs SQL texts and rights lookups of Module1 against a test database and checks both the answer
 * and what is left in the tables. The runsql tests start from one seeded row in kaoshileixing, so
 * a row count afterwards shows whether a statement took effect even when no result set comes back.
 * The getright tests write one row into use, put a name into Module1::curuser and compare the word
 * returned. curuser is shared static state, so it has to be set before the call.
 */
#include "core/module1.h"
#include "tests/support/messages.h"
#include "tests/support/testdatabase.h"

using db::Query;

namespace {

class RunsqlTest : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        insert(QStringLiteral("kaoshileixing"), {QStringLiteral("期中考试")});
    }
};

struct StatementCase
{
    const char *text;
    bool givesResultSet;
    // Rows left in kaoshileixing, counted from the one seeded row: 0 after a delete that ran, 2
    // after an insert, 1 when nothing was added or removed.
    int examTypesAfter;

    // GoogleTest finds this through argument-dependent lookup and prints the statement in place of
    // the raw bytes of the struct.
    friend void PrintTo(const StatementCase &c, std::ostream *os) { *os << c.text; }
};

class RunsqlStatements : public RunsqlTest, public ::testing::WithParamInterface<StatementCase>
{
};

// The first word decides: a command word anywhere in "INSER,DELETE,UPDATE" runs as a command.
TEST_P(RunsqlStatements, FirstWordDecidesCommandOrQuery)
{
    const StatementCase &c = GetParam();
    const auto result = Module1::runsql(Query(QString::fromUtf8(c.text)));
    // No result is ambiguous on its own: a command that ran and a query that failed both give
    // none. The row count on the next line tells the two apart.
    EXPECT_EQ(result.has_value(), c.givesResultSet);
    EXPECT_EQ(count(QStringLiteral("kaoshileixing")), c.examTypesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, RunsqlStatements,
    ::testing::Values(StatementCase{"", false, 1}, StatementCase{"delete from kaoshileixing", false, 0},
                      StatementCase{"DeLeTe from kaoshileixing", false, 0},
                      StatementCase{"update kaoshileixing set 类型 = '期末考试'", false, 1},
                      // A leading blank makes the first word empty, which every text contains.
                      StatementCase{" delete from kaoshileixing", false, 0},
                      StatementCase{" select * from kaoshileixing", false, 1},
                      // INSERT is not among the command words: it runs, as a query.
                      StatementCase{"insert into kaoshileixing values ('补考')", true, 2},
                      StatementCase{"InSeRt into kaoshileixing values ('补考')", true, 2},
                      StatementCase{"select * from kaoshileixing", true, 1},
                      StatementCase{"SELECT * from kaoshileixing  ", true, 1},
                      StatementCase{"select 不存在 from kaoshileixing", false, 1},
                      StatementCase{"delete from 不存在", false, 1}));

TEST_F(RunsqlTest, QueryResultReadsTheRows)
{
    auto set = Module1::runsql(Query("select 类型 from kaoshileixing"));
    ASSERT_TRUE(set);
    ASSERT_EQ(set->rowCount(), 1);
    EXPECT_EQ(set->text(0), QStringLiteral("期中考试"));
}

TEST_F(RunsqlTest, BoundValuesAreStoredAndFoundVerbatim)
{
    // Spliced into the statement text, the quote would end the literal early and the fourth value
    // would bring its own delete; as column data they have to come back character for character.
    const QStringList awkward = {QStringLiteral("O'Brien \"x\""), QStringLiteral("100%"),
                                 QStringLiteral("a_b"), QStringLiteral("'; delete from kaoshileixing; --"),
                                 QStringLiteral("期末考试")};
    for (const QString &value : awkward) {
        auto set = Module1::runsql(Query("select * from kaoshileixing"));
        ASSERT_TRUE(set);
        // A row is begun, its column 0 filled, and only then written; the next round opens a new
        // result set.
        set->addNew();
        set->setValue(0, value);
        ASSERT_TRUE(set->write());
    }
    for (const QString &value : awkward) {
        auto found =
            Module1::runsql(Query(QStringLiteral("select 类型 from kaoshileixing where 类型 = ?"), {value}));
        ASSERT_TRUE(found);
        ASSERT_EQ(found->rowCount(), 1) << value.toStdString();
        EXPECT_EQ(found->text(0), value);
    }
    // % and _ are plain characters in an equality, and match only themselves.
    auto like = Module1::runsql(
        Query(QStringLiteral("select 类型 from kaoshileixing where 类型 = ?"), {QStringLiteral("a%")}));
    ASSERT_TRUE(like);
    // Taken as a pattern, a% would match the stored a_b, so zero rows show that the percent sign
    // is compared as a character.
    EXPECT_EQ(like->rowCount(), 0);
    // The seeded row plus the five awkward ones; the embedded delete would have lowered this.
    EXPECT_EQ(count(QStringLiteral("kaoshileixing")), 6);
}

// One row of flags in use, the right asked for (1 to 4, answered from qx1 to qx4) and the word
// expected back.
struct RightsCase
{
    const char *name;
    const char *admin, *readonly, *qx1, *qx2, *qx3, *qx4;
    int right;
    const char *answer;

    friend void PrintTo(const RightsCase &c, std::ostream *os) { *os << c.name; }
};

class GetrightTest : public TestDatabase, public ::testing::WithParamInterface<RightsCase>
{
};

// Keeps a null pointer apart from "": the first becomes an invalid QVariant, the second a QVariant
// holding an empty text, so null_flag and empty_flag store different values.
QVariant flag(const char *value)
{
    return value ? QVariant(QString::fromUtf8(value)) : QVariant();
}

TEST_P(GetrightTest, AnswersByKindThenRight)
{
    const RightsCase &c = GetParam();
    // Values go in by position, so the order of the six flags here must stay that of the table's
    // columns.
    insert(QStringLiteral("use"), {QStringLiteral("zhang"), QStringLiteral("x"), flag(c.admin),
                                   flag(c.readonly), flag(c.qx1), flag(c.qx2), flag(c.qx3), flag(c.qx4)});
    Module1::curuser = QStringLiteral("zhang");
    ScriptedMessages messages; // none expected
    EXPECT_EQ(Module1::getright(c.right), QString::fromUtf8(c.answer));
}

// The order of precedence shows in the overlaps: super has admin and readonly both "y" and answers
// admin, while readonly has all four rights and still answers readonly. Only a lower-case "y"
// counts, so "Y" in both leading flags falls through to the right itself and gives "false".
INSTANTIATE_TEST_SUITE_P(
    Rights, GetrightTest,
    ::testing::Values(RightsCase{"super", "y", "y", "", "", "", "", 1, "admin"},
                      RightsCase{"super_any_right", "y", nullptr, nullptr, nullptr, "y", nullptr, 4, "admin"},
                      RightsCase{"readonly", "", "y", "y", "y", "y", "y", 2, "readonly"},
                      RightsCase{"upper_case_Y_is_no_flag", "Y", "Y", "", "", "", "", 1, "false"},
                      RightsCase{"right1", "", "", "y", "", "", "", 1, "true"},
                      RightsCase{"right2", nullptr, nullptr, nullptr, "y", nullptr, nullptr, 2, "true"},
                      RightsCase{"right3", "", "", "", "", "y", "", 3, "true"},
                      RightsCase{"right4", "", "", "", "", "", "y", 4, "true"},
                      RightsCase{"other_right_only", "", "", "", "", "y", "", 1, "false"},
                      RightsCase{"empty_flag", "", "", "", "", "", "", 3, "false"},
                      RightsCase{"null_flag", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 3,
                                 "false"},
                      RightsCase{"upper_case_right", "", "", "", "", "Y", "", 3, "false"}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(TestDatabase, GetrightForAnUnknownUserSaysSoEachTime)
{
    insert(QStringLiteral("use"),
           {QStringLiteral("zhang"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
    Module1::curuser = QStringLiteral("ZHANG"); // the stored form is required, letter case included
    // Asked twice, with a new script each time, to show that the warning is not limited to the
    // first call.
    for (int right = 1; right <= 2; ++right) {
        ScriptedMessages messages;
        messages.expect(QStringLiteral("非法用户！"), msg::Icon::Warning, msg::Buttons::Ok,
                        QStringLiteral("警告"));
        EXPECT_EQ(Module1::getright(right), QStringLiteral("nothing"));
    }
}

} // namespace
