/*
 * Turns row changes into the text a journal line stores and reads that text back. Two tables of
 * cases cover single values and whole change lists, the latter in both directions, so the writer
 * and the reader are held to the same shapes. The plain tests set the writer against Qt's own JSON
 * document, feed the reader text it must refuse, and pin how a changed row and a joined key are
 * built from raw values.
 */
#include "journal/journal.h"
#include "tests/support/testdatabase.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace journal {
// Stands in namespace journal because googletest finds the printer through the argument's own
// namespace; elsewhere a failed comparison would dump raw bytes. A missing value prints as null,
// so it looks the same as the text "null".
void PrintTo(const RowChange &row, std::ostream *os)
{
    *os << row.table.toStdString() << " " << row.key.toStdString() << ":";
    for (const ColumnChange &column : row.columns)
        *os << " " << column.column.toStdString() << " "
            << column.before.value_or(QStringLiteral("null")).toStdString() << " -> "
            << column.after.value_or(QStringLiteral("null")).toStdString();
}
} // namespace journal

namespace {

using journal::ColumnChange;
using journal::RowChange;

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

struct ValueCase
{
    const char *name;
    QVariant value;
    // std::nullopt is the expected result for a value that has no text, as opposed to an empty
    // text.
    journal::Value text;

    friend void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }
};

class JournalValueText : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(JournalValueText, IsTheTextAReaderExpects)
{
    EXPECT_EQ(journal::valueOf(GetParam().value), GetParam().text);
}

// The sum 0.1 + 0.2 is 0.30000000000000004 as a double, yet the journal must show 0.3. A null
// variant and a null string both come out as no value.
INSTANTIATE_TEST_SUITE_P(Values, JournalValueText,
                         ::testing::Values(ValueCase{"whole_amount", 1500.0, u8("1500")},
                                           ValueCase{"fen", 1234.5, u8("1234.5")},
                                           // A double's binary tail is not the operator's amount.
                                           ValueCase{"binary_tail", 0.1 + 0.2, u8("0.3")},
                                           ValueCase{"negative_debt", -200.25, u8("-200.25")},
                                           ValueCase{"date", QDate(2007, 11, 22), u8("2007-11-22")},
                                           ValueCase{"stored_date_text", u8("2007-11-22"), u8("2007-11-22")},
                                           ValueCase{"text", u8("汽修1班"), u8("汽修1班")},
                                           ValueCase{"integer", qint64(42), u8("42")},
                                           ValueCase{"null", QVariant(), std::nullopt},
                                           ValueCase{"empty_text", QString(), std::nullopt}));

// One list of changes and the exact JSON it must become. The comparison is by text, so key order
// and spacing count too.
struct ChangesCase
{
    const char *name;
    journal::Changes changes;
    const char *json;
    // The line's key, when it is not its first row's.
    const char *lineKey = nullptr;

    friend void PrintTo(const ChangesCase &c, std::ostream *os) { *os << c.name; }
};

class JournalChangesText : public ::testing::TestWithParam<ChangesCase>
{
};

TEST_P(JournalChangesText, IsWrittenInItsShapeAndReadBack)
{
    const ChangesCase &c = GetParam();
    // Table and key travel beside the text, because a single row that shares the line's own table
    // and key is written without them. Without a lineKey the first row supplies both, and an empty
    // list leaves them empty.
    const auto table = c.changes.empty() ? QString() : c.changes.front().table;
    const auto key = c.lineKey ? u8(c.lineKey) : c.changes.empty() ? QString() : c.changes.front().key;
    const QString text = journal::changesText(c.changes, table, key);
    EXPECT_EQ(text, u8(c.json));
    // The same table and key go back in, since the short shape can only be completed from them.
    // The result is optional: a refused text is empty and fails this comparison.
    EXPECT_EQ(journal::parseChanges(text, table, key), c.changes);
}

const RowChange paymentCorrected{
    u8("jf"), u8("10001|2024---2025年度第一学期"), {{u8("交费"), u8("1500"), u8("2000")}}};
// 分 sorts before 学 by code point, so 分数 has to stand first here. Listed the other way round, the
// row read back would hold the same columns in another order and compare unequal.
const RowChange scoreGone{u8("cj"),
                          u8("10001|2024---2025年级第一学期|期中|语文"),
                          // In the JSON's order of keys, which is how they are read back.
                          {{u8("分数"), u8("75"), std::nullopt}, {u8("学号"), u8("10001"), std::nullopt}}};
const RowChange studentAdded{u8("xj"), u8("10002"), {{u8("学号"), std::nullopt, u8("10002")}}};

// The shape depends on the rows: one row under the line's own key becomes a bare object of
// columns, while several rows, a row of another key or no rows at all become an array. In the
// third case the row's key 10002 differs from the line's longer key, so the row has to name its
// key and table itself.
INSTANTIATE_TEST_SUITE_P(
    Shapes, JournalChangesText,
    ::testing::Values(
        ChangesCase{"one_row", {paymentCorrected}, R"({"交费":["1500","2000"]})"},
        ChangesCase{"added_row", {studentAdded}, R"({"学号":[null,"10002"]})"},
        // One row under a line of another key (one course of a score entry) keeps its own key.
        ChangesCase{"one_row_of_another_key",
                    {studentAdded},
                    R"([{"主键":"10002","变化":{"学号":[null,"10002"]},"表":"xj"}])",
                    "10002|2024---2025年级第一学期|期中"},
        ChangesCase{"several_rows",
                    {paymentCorrected, scoreGone},
                    R"([{"主键":"10001|2024---2025年度第一学期","变化":{"交费":["1500","2000"]},"表":"jf"},)"
                    R"({"主键":"10001|2024---2025年级第一学期|期中|语文","变化":{"分数":["75",null],)"
                    R"("学号":["10001",null]},"表":"cj"}])"},
        // Quotes, backslashes and line breaks in a value stay inside its string.
        ChangesCase{"hostile_text",
                    {RowChange{u8("xj"), u8("1"), {{u8("备注"), u8("a\"],\"x\":[\"\\\n"), std::nullopt}}}},
                    R"({"备注":["a\"],\"x\":[\"\\\n",null]})"},
        ChangesCase{"nothing", {}, "[]"}));

// The line's text is written by hand, not through a JSON document: it must be the document's own
// compact text, for every character a value may hold and for columns whose names sort unlike their
// lengths.
TEST(JournalChangesText, IsWhatAJsonDocumentWrites)
{
    // All 128 ASCII characters, including NUL and the other control characters that JSON must
    // escape. The line below adds a line separator, an accented letter, Chinese and an emoji that
    // takes two UTF-16 units.
    QString everyCharacter;
    for (char16_t c = 0; c < 0x80; ++c)
        everyCharacter += QChar(c);
    everyCharacter += u8("汽修\u2028班😀\u00e9");
    // The column 班 has neither an old nor a new value and must still be written, as two nulls. The
    // old value of A is an empty text, which must stay "" and not turn into null. The second row
    // carries the awkward characters in its key.
    const journal::Changes rows{RowChange{u8("xj"),
                                          u8("10001"),
                                          {{u8("学号"), std::nullopt, u8("10001")},
                                           {u8("姓名"), u8("张三"), everyCharacter},
                                           {u8("出生日期"), u8("2007-11-22"), std::nullopt},
                                           {u8("班"), std::nullopt, std::nullopt},
                                           {u8("A"), u8(""), u8("\"\\/")}}},
                                RowChange{u8("jf"), everyCharacter, {{u8("交费"), u8("1500"), u8("2000")}}}};
    // Builds the reference object through Qt. QJsonObject sorts its keys, so the hand-written text
    // has to list the columns in that order, whatever order the row holds them in. A default
    // QJsonValue is null.
    const auto columnsOf = [](const RowChange &row) {
        QJsonObject columns;
        for (const ColumnChange &column : row.columns) {
            const auto json = [](const journal::Value &value) {
                return value ? QJsonValue(*value) : QJsonValue();
            };
            columns.insert(column.column, QJsonArray{json(column.before), json(column.after)});
        }
        return columns;
    };
    QJsonArray several;
    for (const RowChange &row : rows)
        several.append(
            QJsonObject{{u8("表"), row.table}, {u8("主键"), row.key}, {u8("变化"), columnsOf(row)}});
    // One row with the line's own table and key checks the object shape; the next comparison
    // passes both rows and checks the array shape.
    EXPECT_EQ(journal::changesText({rows.front()}, u8("xj"), u8("10001")),
              QString::fromUtf8(QJsonDocument(columnsOf(rows.front())).toJson(QJsonDocument::Compact)));
    EXPECT_EQ(journal::changesText(rows, u8("xj"), u8("10001")),
              QString::fromUtf8(QJsonDocument(several).toJson(QJsonDocument::Compact)));
}

TEST(JournalChangesRead, RefusesWhatIsNeitherShape)
{
    // Each text breaks one rule: not JSON at all, a column without a pair, a pair of one or three
    // values, numbers instead of strings, a list item that is no object, or a listed row without
    // its 主键.
    for (const char *text :
         {"", "nonsense", "{\"a\": 1}", "{\"a\": [\"1\"]}", "{\"a\": [1, 2]}", "[1]",
          "[{\"表\": \"jf\", \"变化\": {}}]", "\"text\"", "{\"a\": [\"1\", \"2\", \"3\"]}"})
        EXPECT_FALSE(journal::parseChanges(u8(text), u8("jf"), u8("1"))) << text;
}

TEST(JournalRows, AChangedRowListsOnlyWhatChanged)
{
    // The old date is a QDate and the new one a text, yet both are compared as text: 2024-09-02
    // against 2024-09-03. The number and the amount are equal on both sides, so only 日期 remains.
    const RowChange row =
        journal::changed(u8("jf"), u8("k"), {u8("学号"), u8("交费"), u8("日期")},
                         {u8("10001"), 1500.0, QDate(2024, 9, 2)}, {u8("10001"), 1500.0, u8("2024-09-03")});
    EXPECT_EQ(row.columns, (std::vector<ColumnChange>{{u8("日期"), u8("2024-09-02"), u8("2024-09-03")}}));
}

TEST(JournalRows, KeysJoinTheirValues)
{
    EXPECT_EQ(journal::keyText({u8("10001"), u8("2024---2025年度第一学期")}),
              u8("10001|2024---2025年度第一学期"));
    // A null value leaves its place empty but keeps the separator, so a key always shows how many
    // parts it has.
    EXPECT_EQ(journal::keyText({QDate(2024, 1, 2), QVariant()}), u8("2024-01-02|"));
}

} // namespace
