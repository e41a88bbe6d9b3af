/*
 * Checks how a journal line is put into words: a one-line summary for the grid and a list of
 * detail lines that give each value from old to new. Sample actions pass through stored(), which
 * turns their changes into the text a journal line carries, and journalview::summary and
 * journalview::details have to read them back from that text. A table of cases covers corrections,
 * new rows and unreadable text; a separate test covers a line that touches several rows. The tests
 * work on the line alone, without a database or a window.
 */
#include "journalview/changetext.h"
#include "tests/journalview/journallines.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// A line as the journal stores it, from the action a store hands over.
journal::Line stored(const journal::Action &action)
{
    // Number, time and operator are fixed, so the first detail line of every case below opens with
    // 序号 7, 2007-09-03 10:15:00 and cashier. Designated initialisers have to follow the order in
    // which journal::Line declares its members. Both hashes stay empty, as only the wording is
    // tested here.
    return {.sequence = 7,
            .time = QStringLiteral("2007-09-03 10:15:00"),
            .operatorName = QStringLiteral("cashier"),
            .action = action.name,
            .table = action.table,
            .key = action.key,
            .student = action.student,
            .changes = journal::changesText(action.changes, action.table, action.key),
            .previousHash = {},
            .hash = {}};
}

struct WordsCase
{
    // Doubles as the suffix of the test's name, so GoogleTest needs it unique and made of letters,
    // digits and underscores.
    const char *label;
    // Called in the test body, which lets a case edit the action or the finished line first.
    std::function<journal::Line()> line;
    const char *summary;
    QStringList details;

    friend void PrintTo(const WordsCase &c, std::ostream *os) { *os << c.label; }
};

class ChangeWords : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(ChangeWords, SayWhatChangedFromWhatToWhat)
{
    const journal::Line line = GetParam().line();
    EXPECT_EQ(journalview::summary(line), u8(GetParam().summary));
    EXPECT_EQ(journalview::details(line), GetParam().details);
}

const char *const term = "2007---2008年度第一学期";

INSTANTIATE_TEST_SUITE_P(
    Lines, ChangeWords,
    ::testing::Values(
        WordsCase{"a_correction_old_to_new",
                  [] { return stored(actions::correction("2006001", term, "交费", "1500", "2000")); },
                  "修改交费记录 2006001 / 2007---2008年度第一学期：交费 1500 → 2000",
                  textsOf({"序号 7　2007-09-03 10:15:00　操作员：cashier　动作：修改交费　学号：2006001",
                           "修改交费记录 2006001 / 2007---2008年度第一学期：", "    交费：1500 → 2000"})},
        // A column that was empty is a change of the row, not a new row.
        WordsCase{
            "an_empty_operator_filled_in",
            [] { return stored(actions::correction("2006001", term, "操作员", "", "Admin")); },
            "修改交费记录 2006001 / 2007---2008年度第一学期：操作员 （空） → Admin",
            textsOf({"序号 7　2007-09-03 10:15:00　操作员：cashier　动作：修改交费　学号：2006001",
                     "修改交费记录 2006001 / 2007---2008年度第一学期：", "    操作员：（空） → Admin"})},
        // Every column of a new row in the table's own order.
        WordsCase{"a_payment_added_with_every_column",
                  [] { return stored(actions::payment("2006001", term, "2000", "500")); },
                  "新增交费记录 2006001 / 2007---2008年度第一学期：交费 2000，欠费 500，日期 "
                  "2007-09-03，操作员 cashier",
                  textsOf({"序号 7　2007-09-03 10:15:00　操作员：cashier　动作：交费　学号：2006001",
                           "新增交费记录 2006001 / 2007---2008年度第一学期：", "    学号：2006001",
                           "    学期：2007---2008年度第一学期", "    交费：2000", "    欠费：500",
                           "    日期：2007-09-03", "    操作员：cashier"})},
        // A row added lists the columns it fills: without the others it is still a new row.
        WordsCase{"a_payment_added_without_its_empty_columns",
                  [] {
                      journal::Action action = actions::payment("2006001", term, "2000", "500");
                      // Removed before stored() writes the changes as text; the summary then ends
                      // at the date and the details at 日期.
                      std::erase_if(action.changes.front().columns,
                                    [](const journal::ColumnChange &c) { return c.column == u8("操作员"); });
                      return stored(action);
                  },
                  "新增交费记录 2006001 / 2007---2008年度第一学期：交费 2000，欠费 500，日期 2007-09-03",
                  textsOf({"序号 7　2007-09-03 10:15:00　操作员：cashier　动作：交费　学号：2006001",
                           "新增交费记录 2006001 / 2007---2008年度第一学期：", "    学号：2006001",
                           "    学期：2007---2008年度第一学期", "    交费：2000", "    欠费：500",
                           "    日期：2007-09-03"})},
        WordsCase{"changes_no_reader_can_read_shown_as_stored",
                  [] {
                      journal::Line line = stored(actions::payment("2006001", term, "2000", "500"));
                      // Cut off inside the JSON, after stored() has filled the other fields: the
                      // heading still reads normally, and the raw text follows the placeholder.
                      line.changes = QStringLiteral("{\"交费\": 20");
                      return line;
                  },
                  "（无法读出的内容）",
                  textsOf({"序号 7　2007-09-03 10:15:00　操作员：cashier　动作：交费　学号：2006001",
                           "（无法读出的内容）", "{\"交费\": 20"})}),
    [](const auto &param) { return std::string(param.param.label); });

// A cascade is one line: the grid counts its rows by kind, the details list every row with its values.
TEST(ChangeWordsOfSeveralRows, CountTheRowsAndListEachInTheDetails)
{
    const journal::Line line = stored(actions::classDeleted("计算机1班", {"2006001", "2006002"}));
    // The class's own row is spelled out; the other four rows are only counted by kind, two
    // students and two payments.
    EXPECT_EQ(journalview::summary(line),
              u8("删除班级 计算机1班：年级 2006级，教室 101，年制 三年，专业 计算机，班主任 王老师，备注 无；"
                 "另有删除学生档案 2 行、删除交费记录 2 行"));
    // Value lines are indented with spaces, so what is left is the line's own heading and one
    // heading for each of the five rows.
    QStringList headings;
    for (const QString &text : journalview::details(line))
        if (!text.startsWith(u' '))
            headings << text;
    EXPECT_EQ(headings,
              textsOf({"序号 7　2007-09-03 10:15:00　操作员：cashier　动作：删除班级", "删除班级 计算机1班：",
                       "删除学生档案 2006001：", "删除交费记录 2006001 / 2007---2008年度第一学期：",
                       "删除学生档案 2006002：", "删除交费记录 2006002 / 2007---2008年度第一学期："}));
    EXPECT_TRUE(journalview::details(line).contains(u8("    班主任：王老师")));
}

} // namespace
