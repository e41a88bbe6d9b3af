/*
 * Checks how a table of text cells is typed and then written as a workbook or a CSV file. Most
 * tests build their table with tableOf, let sheet::typeCells change it in place, and either look
 * at the cell kinds or write it into a temporary folder and read it back, the workbook through
 * readWorkbook and the CSV as raw bytes. Typing has to come before writing, because the writers go
 * by each cell's kind: an amount is written as a number, a code as text. The later suites make a
 * write fail, be cancelled or meet a text no workbook cell can hold, and then check what is left
 * in the folder.
 */
#include "platform/sheet/sheet.h"
#include "platform/sheet/sheetfile.h"
#include "tests/support/workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A text and what parseNumber must make of it. The test compares value and decimals only where
// number is true, so the two zeros in the refused cases are fillers.
struct NumberCase
{
    const char *name;
    const char *text;
    bool number;
    double value;
    // The digits written after the point, zeros included: "￥2500.00" has the value 2500 and 2
    // decimals.
    int decimals;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class ParseNumber : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(ParseNumber, ReadsWhatTheGridsWrite)
{
    const NumberCase &c = GetParam();
    const auto parsed = sheet::parseNumber(QString::fromUtf8(c.text));
    // An ASSERT, because parsed is dereferenced below whenever a number is expected.
    ASSERT_EQ(parsed.has_value(), c.number);
    if (c.number) {
        EXPECT_DOUBLE_EQ(parsed->value, c.value);
        EXPECT_EQ(parsed->decimals, c.decimals);
    }
}

// The minus may stand on either side of "￥", and blanks or a closing "元" do no harm. An exponent,
// a second point or a point with no digit before it makes the text no number. Sixteen digits are
// refused too: a spreadsheet keeps only 15 significant digits of a number, so 1234567890123456
// would lose its last one.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumber,
    ::testing::Values(
        NumberCase{"Whole", "2500", true, 2500, 0}, NumberCase{"Decimals", "76.7", true, 76.7, 1},
        NumberCase{"Yuan", "￥2500.00", true, 2500, 2},
        NumberCase{"MinusBeforeYuan", "-￥100.50", true, -100.5, 2},
        NumberCase{"MinusAfterYuan", "￥-100.00", true, -100, 2},
        NumberCase{"YuanWord", "￥2600.00 元", true, 2600, 2}, NumberCase{"Blanks", "  85 ", true, 85, 0},
        NumberCase{"Name", "张三", false, 0, 0}, NumberCase{"Semester", "2024年度第一学期", false, 0, 0},
        NumberCase{"Date", "2024/9/1", false, 0, 0}, NumberCase{"Exponent", "1e3", false, 0, 0},
        NumberCase{"TwoPoints", "1.2.3", false, 0, 0}, NumberCase{"BarePoint", ".5", false, 0, 0},
        NumberCase{"Empty", "", false, 0, 0}, NumberCase{"SixteenDigits", "1234567890123456", false, 0, 0}),
    [](const ::testing::TestParamInfo<NumberCase> &c) { return std::string(c.param.name); });

// Builds a table in which every cell is still text; kinds appear only once typeCells has run. The
// name is fixed, and the workbook test expects it as the name of the sheet.
sheet::Table tableOf(std::initializer_list<const char *> headers,
                     std::initializer_list<std::initializer_list<const char *>> rows)
{
    sheet::Table table;
    table.name = QStringLiteral("交费浏览");
    for (const char *header : headers)
        table.columns.push_back({QString::fromUtf8(header), 10});
    for (const auto &row : rows) {
        std::vector<sheet::Cell> cells;
        for (const char *text : row)
            cells.push_back(sheet::textCell(QString::fromUtf8(text)));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// Gives one row's kinds in column order, so that a test compares the whole row at once. The index
// is not checked and must be below table.rows.size().
std::vector<sheet::Kind> kindsOfRow(const sheet::Table &table, size_t row)
{
    std::vector<sheet::Kind> kinds;
    for (const sheet::Cell &cell : table.rows[row])
        kinds.push_back(cell.kind);
    return kinds;
}

using sheet::Kind;

// Digits alone do not make a number: "2024" under 年级 is typed as one, while the ten digits under
// 学号 and the six under 邮编 stay text.
TEST(TypeCells, MoneyScoresAndDatesAreTypedCodesStayText)
{
    sheet::Table table = tableOf({"学号", "年级", "交费", "成绩", "日期", "邮编", "姓名"},
                                 {{"2024010101", "2024", "￥2500.00", "85", "2024/9/1", "010000", "张三"},
                                  {"2024010102", "2024", "-￥100.00", "59.5", "2024-09-02", "100000", "李四"},
                                  {"", "", "", "", "", "", ""}});
    sheet::typeCells(table);
    EXPECT_EQ(kindsOfRow(table, 0), (std::vector<Kind>{Kind::Text, Kind::Number, Kind::Number, Kind::Number,
                                                       Kind::Date, Kind::Text, Kind::Text}));
    // The minus before "￥" reaches the number, and the 2 decimals are kept apart from it, since
    // -100 alone no longer tells that "-￥100.00" was written.
    EXPECT_DOUBLE_EQ(table.rows[1][2].number, -100);
    EXPECT_EQ(table.rows[1][2].decimals, 2);
    // The column mixes 2024/9/1 with 2024-09-02, and both spellings give dates.
    EXPECT_EQ(table.rows[1][4].date, QDate(2024, 9, 2));
    // An empty cell of a typed column stays an empty text.
    EXPECT_EQ(table.rows[2][2].kind, Kind::Text);
}

// A plain number is typed by the company it keeps: the single word 缺考 leaves the 85 above it as
// text.
TEST(TypeCells, OneWordInAColumnKeepsItsPlainNumbersText)
{
    sheet::Table table = tableOf({"成绩", "交费"}, {{"85", "￥2500.00"}, {"缺考", "合计"}});
    sheet::typeCells(table);
    // An amount with "￥" is money even among words.
    EXPECT_EQ(kindsOfRow(table, 0), (std::vector<Kind>{Kind::Text, Kind::Number}));
    EXPECT_EQ(kindsOfRow(table, 1), (std::vector<Kind>{Kind::Text, Kind::Text}));
    EXPECT_EQ(table.rows[0][0].text, QStringLiteral("85"));
}

// The caption 累计欠费： stands in the date column, yet 2024/9/1 above it stays a date, unlike the 85
// that 缺考 held back in the test before. "￥0.00 元" becomes a number even under the operators'
// names.
TEST(TypeCells, TotalsRowCaptionsLeaveTheirColumnsTyped)
{
    sheet::Table table = tableOf({"学期", "交费", "日期", "操作员"},
                                 {{"2024年度第一学期", "￥2500.00", "2024/9/1", "Admin"},
                                  {"累计交费：", "￥2500.00 元", "累计欠费：", "￥0.00 元"}});
    sheet::typeCells(table);
    EXPECT_EQ(kindsOfRow(table, 0), (std::vector<Kind>{Kind::Text, Kind::Number, Kind::Date, Kind::Text}));
    EXPECT_EQ(kindsOfRow(table, 1), (std::vector<Kind>{Kind::Text, Kind::Number, Kind::Text, Kind::Number}));
    EXPECT_DOUBLE_EQ(table.rows[1][1].number, 2500);
}

// Excel takes no sheet name that is empty, is longer than 31 characters, begins or ends with an
// apostrophe, or holds one of the characters [ ] : * ? / \.
TEST(SheetName, FitsExcelsRules)
{
    EXPECT_EQ(sheet::sheetName(QStringLiteral("浏览班级")), QStringLiteral("浏览班级"));
    // Each forbidden character turns into one underscore: "[" and "/" give the two around 2024,
    // and the run of "]", ":", "*", "?" and "\" gives the five at the end.
    EXPECT_EQ(sheet::sheetName(QStringLiteral("成绩[2024/1]:*?\\")), QStringLiteral("成绩_2024_1_____"));
    EXPECT_EQ(sheet::sheetName(QStringLiteral("'引号'")), QStringLiteral("引号"));
    EXPECT_EQ(sheet::sheetName(QString(40, QLatin1Char('x'))).size(), 31);
    EXPECT_EQ(sheet::sheetName(QStringLiteral("  ")), QStringLiteral("Sheet1"));
}

// Each test gets a folder of its own, which QTemporaryDir removes with its contents when the
// fixture is destroyed.
class SheetFile : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Hidden files are listed as well, so a temporary file left behind under a dot name would be
    // noticed.
    QStringList filesLeft() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

// One table with what both writers must cope with: codes of ten digits, a comma inside a name, an
// empty date, a wider column and a coloured amount. The width and the colour are set before
// typeCells, which leaves them alone.
sheet::Table paymentTable()
{
    sheet::Table table =
        tableOf({"学号", "姓名", "交费", "日期"},
                {{"2024010101", "张三", "￥2500.00", "2024/9/1"}, {"2024010102", "李四, 小", "￥12.50", ""}});
    table.columns[1].width = 20;
    // Red without an alpha byte. A workbook stores colours with alpha first, so the test reads
    // FFFF0000.
    table.rows[1][2].rgb = 0xFF0000;
    sheet::typeCells(table);
    return table;
}

TEST_F(SheetFile, WorkbookHoldsTheTableCellByCell)
{
    const QString file = path("交费.xlsx");
    ASSERT_TRUE(sheet::writeXlsx(paymentTable(), file).ok());
    const Workbook book = readWorkbook(file);
    EXPECT_EQ(book.sheets, QStringList{QStringLiteral("交费浏览")});
    // The letter before the colon gives the kind of the stored cell: s for text, n for a number, d
    // for a date. The empty date comes back as an empty string without a letter.
    EXPECT_EQ(book.values, rowsOf({{"s:学号", "s:姓名", "s:交费", "s:日期"},
                                   {"s:2024010101", "s:张三", "n:2500", "d:2024-09-01"},
                                   {"s:2024010102", "s:李四, 小", "n:12.5", ""}}));
    // Row 0 is the header, so this is the first payment. Its cell stores 2500, and only the format
    // keeps the two decimals of "￥2500.00".
    EXPECT_EQ(book.formats[1][2], QStringLiteral("0.00"));
    EXPECT_EQ(book.formats[1][3], QStringLiteral("yyyy/m/d"));
    EXPECT_EQ(book.colors[2][2], QStringLiteral("FFFF0000"));
    EXPECT_EQ(book.colors[1][2], QString());
    EXPECT_EQ(book.bold[0], (QList<bool>{true, true, true, true}));
    EXPECT_EQ(book.bold[1][0], false);
    // Freezing at A2 keeps the header row in view while the rows below it scroll.
    EXPECT_EQ(book.freeze, QStringLiteral("A2"));
    ASSERT_EQ(book.widths.size(), 4);
    // A stored column width includes some padding, so it need not come back as exactly 20.
    EXPECT_NEAR(book.widths[1], 20, 1);
    // The finished workbook stands alone: nothing the writer used on the way may remain beside it.
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("交费.xlsx")});
}

TEST_F(SheetFile, CsvIsUtf8WithByteOrderMark)
{
    const QString file = path("交费.csv");
    ASSERT_TRUE(sheet::writeCsv(paymentTable(), file).ok());
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // The byte order mark lets Excel recognise UTF-8. A code goes out as ="2024010101", and CSV
    // quoting doubles the quotes inside it. The name with a comma is quoted, and the empty date
    // still leaves its comma, so each line has four fields.
    EXPECT_EQ(read.readAll(), QByteArray("\xEF\xBB\xBF"
                                         "学号,姓名,交费,日期\r\n"
                                         "\"=\"\"2024010101\"\"\",张三,2500.00,2024-09-01\r\n"
                                         "\"=\"\"2024010102\"\"\",\"李四, 小\",12.50,\r\n"));
}

TEST_F(SheetFile, QuotesInCsvAreDoubled)
{
    const QString file = path("a.csv");
    ASSERT_TRUE(sheet::writeCsv(tableOf({"备注"}, {{"他说\"好\"\n下行"}}), file).ok());
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // The line break inside the cell stays a lone \n within the quotes, while the records
    // themselves end in \r\n.
    EXPECT_EQ(read.readAll(), QByteArray("\xEF\xBB\xBF备注\r\n\"他说\"\"好\"\"\n下行\"\r\n"));
}

// The cells of a one-column table and the lines the CSV must hold for them. The lines carry no
// line end; the test adds it.
struct FormulaCase
{
    const char *name;
    // The cells of one column, typed as an export types them.
    std::vector<const char *> cells;
    // The lines under the header.
    std::vector<const char *> lines;
};

void PrintTo(const FormulaCase &c, std::ostream *os)
{
    *os << c.name;
}

// SheetFile already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CsvFormulaStart : public SheetFile, public ::testing::WithParamInterface<FormulaCase>
{
};

TEST_P(CsvFormulaStart, TextGetsAnApostropheNumbersAndDatesStayAsTheyAre)
{
    const FormulaCase &c = GetParam();
    sheet::Table table = tableOf({"备注"}, {});
    for (const char *text : c.cells)
        table.rows.push_back({sheet::textCell(QString::fromUtf8(text))});
    // The kind decides the outcome: "-5" in a column of numbers is a number and is written bare,
    // but beside 缺考 it stays text and is written as ="-5".
    sheet::typeCells(table);
    const QString file = path("a.csv");
    ASSERT_TRUE(sheet::writeCsv(table, file).ok());
    QByteArray expected("\xEF\xBB\xBF备注\r\n");
    for (const char *line : c.lines)
        expected += QByteArray(line) + "\r\n";
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // The whole file is compared, so an extra line or a lost last \r\n fails too.
    EXPECT_EQ(read.readAll(), expected);
}

// A spreadsheet may run a cell that begins with =, +, - or @ as a formula, so such text gets an
// apostrophe in front, as does text beginning with a tab or a carriage return. Signs further in,
// as in "a=b+c-d@e", change nothing. Of the two identity numbers only the one of 18 digits is
// wrapped as ="…"; the X keeps the other from being read as a number.
INSTANTIATE_TEST_SUITE_P(
    Cells, CsvFormulaStart,
    ::testing::Values(
        FormulaCase{"Equals", {"=1+2"}, {"'=1+2"}}, FormulaCase{"Plus", {"+1 已补交"}, {"'+1 已补交"}},
        FormulaCase{"MinusText", {"-见附件"}, {"'-见附件"}},
        FormulaCase{"At", {"@SUM(A1:A9)"}, {"'@SUM(A1:A9)"}}, FormulaCase{"Tab", {"\t=1+2"}, {"'\t=1+2"}},
        // Quoted for its line break, the apostrophe inside the quotes.
        FormulaCase{"CarriageReturn", {"\r=1+2"}, {"\"'\r=1+2\""}},
        FormulaCase{"HyperlinkWithQuotesAndComma",
                    {"=HYPERLINK(\"http://example.com\",\"点击\")"},
                    {"\"'=HYPERLINK(\"\"http://example.com\"\",\"\"点击\"\")\""}},
        FormulaCase{"Name", {"张三"}, {"张三"}}, FormulaCase{"SignInside", {"a=b+c-d@e"}, {"a=b+c-d@e"}},
        FormulaCase{"NegativeAmount", {"-￥5.00"}, {"-5.00"}},
        FormulaCase{"NegativeNumbers", {"-5", "12.5"}, {"-5", "12.5"}},
        // Among words a "-5" is no number of the column: a text like any other.
        FormulaCase{"NegativeAmongWords", {"缺考", "-5"}, {"缺考", "\"=\"\"-5\"\"\""}},
        FormulaCase{"NegativeAmountAmongWords", {"合计", "-￥100.00"}, {"合计", "-100.00"}},
        FormulaCase{"Date", {"2024-9-1"}, {"2024-09-01"}}, FormulaCase{"Empty", {""}, {""}},
        // Codes stay text in the table; written bare, a spreadsheet would read them as numbers and
        // drop the leading zero or round the last digits. As ="…" they open as the same text.
        FormulaCase{"Telephone", {"051901806130"}, {"\"=\"\"051901806130\"\"\""}},
        FormulaCase{"EighteenDigits",
                    {"110101199001011234", "11010119900101123X"},
                    {"\"=\"\"110101199001011234\"\"\"", "11010119900101123X"}},
        FormulaCase{
            "DateLikeAmongWords", {"缺考", "3/4", "1e5"}, {"缺考", "\"=\"\"3/4\"\"\"", "\"=\"\"1e5\"\"\""}},
        FormulaCase{"DigitsInWords", {"计算机1班", "2007级"}, {"计算机1班", "2007级"}}),
    [](const ::testing::TestParamInfo<FormulaCase> &c) { return std::string(c.param.name); });

// Names both suites that run over Bool(): true picks writeXlsx in their tests, false picks
// writeCsv.
std::string writerName(const ::testing::TestParamInfo<bool> &c)
{
    return c.param ? "Xlsx" : "Csv";
}

class UnwritableFolder : public SheetFile, public ::testing::WithParamInterface<bool>
{
};

// A folder that is a file stands for any folder that cannot be written: it refuses even root.
TEST_P(UnwritableFolder, FailsWithTheReasonAndLeavesNothing)
{
    QFile blocker(path("folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString file = path("folder/交费.xlsx");
    // Both writers get the same name ending in .xlsx; the function called decides the format.
    const sheet::WriteResult result =
        GetParam() ? sheet::writeXlsx(paymentTable(), file) : sheet::writeCsv(paymentTable(), file);
    EXPECT_EQ(result.status, sheet::WriteResult::Failed);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(filesLeft(), QStringList{QStringLiteral("folder")});
}

INSTANTIATE_TEST_SUITE_P(Writers, UnwritableFolder, ::testing::Bool(), writerName);

class Cancelled : public SheetFile, public ::testing::WithParamInterface<bool>
{
};

TEST_P(Cancelled, KeepsTheEarlierFileAndNoTemporary)
{
    // With 2000 rows and a progress call every 500, the refusal at 1000 comes with half the table
    // still unwritten.
    sheet::Table big = tableOf({"成绩"}, {});
    for (int i = 0; i < 2000; ++i)
        big.rows.push_back({sheet::textCell(QString::number(i))});
    const QString file = path(GetParam() ? "big.xlsx" : "big.csv");
    {
        // The inner block closes the file, so its bytes are on disk and the handle is gone before
        // the writer starts on the same path.
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    QList<qsizetype> calls;
    // True means go on: 500 is below 1000 and the writing continues, 1000 is not and it stops. The
    // list of calls proves that no further one follows.
    const auto progress = [&calls](qsizetype written) {
        calls << written;
        return written < 1000;
    };
    const sheet::WriteResult result =
        GetParam() ? sheet::writeXlsx(big, file, progress) : sheet::writeCsv(big, file, progress);
    EXPECT_EQ(result.status, sheet::WriteResult::Cancelled);
    EXPECT_EQ(calls, (QList<qsizetype>{500, 1000}));
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(filesLeft().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Writers, Cancelled, ::testing::Bool(), writerName);

// A text for one cell and the reason, if there is one, for which the workbook writer must refuse
// it.
struct MisfitCase
{
    const char *name;
    QString text;
    // None when the workbook takes the text.
    std::optional<sheet::Misfit::Kind> misfit;
};

void PrintTo(const MisfitCase &c, std::ostream *os)
{
    *os << c.name;
}

class XlsxCellLimit : public SheetFile, public ::testing::WithParamInterface<MisfitCase>
{
};

// A cell Excel cannot hold would be written empty or cut short while the export said it was done.
TEST_P(XlsxCellLimit, RefusesTheWholeFileNamingTheCellOrWritesItWhole)
{
    const MisfitCase &c = GetParam();
    sheet::Table table = tableOf({"学号", "备注"}, {{"2024010101", "好"}});
    // The text under test lands in the second data row, which the misfit reports as row 2, one
    // more than its index in table.rows.
    table.rows.push_back({sheet::textCell(QStringLiteral("2024010102")), sheet::textCell(c.text)});
    const QString file = path("a.xlsx");
    const sheet::WriteResult result = sheet::writeXlsx(table, file);
    if (!c.misfit) {
        ASSERT_TRUE(result.ok()) << result.reason.toStdString();
        EXPECT_EQ(readWorkbook(file).values[2][1], QStringLiteral("s:") + c.text);
        return;
    }
    EXPECT_EQ(result.status, sheet::WriteResult::Failed);
    ASSERT_TRUE(result.misfit);
    EXPECT_EQ(result.misfit->kind, *c.misfit);
    EXPECT_EQ(result.misfit->row, 2);
    EXPECT_EQ(result.misfit->column, QStringLiteral("备注"));
    // The length counts UTF-16 units, as QString::size() does; 甲 is one unit.
    EXPECT_EQ(result.misfit->length, c.text.size());
    // A misfit in one cell stops the whole export, and no partly written workbook stays behind.
    EXPECT_TRUE(filesLeft().isEmpty());
}

// The limit is tried from both sides, at longest and one above it. The NUL case is only three
// characters long: XML cannot carry U+0000, whatever the length of the text.
INSTANTIATE_TEST_SUITE_P(
    Cells, XlsxCellLimit,
    ::testing::Values(
        MisfitCase{"AtTheLimit", QString(sheet::Misfit::longest, QChar(u'甲')), std::nullopt},
        MisfitCase{"OneOver", QString(sheet::Misfit::longest + 1, QChar(u'甲')), sheet::Misfit::TooLong},
        MisfitCase{"Nul", QStringLiteral("前") + QChar(u'\0') + QStringLiteral("后"), sheet::Misfit::Nul}),
    [](const ::testing::TestParamInfo<MisfitCase> &c) { return std::string(c.param.name); });

TEST_F(SheetFile, ReplacesAnEarlierFile)
{
    const QString file = path("a.xlsx");
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    ASSERT_TRUE(sheet::writeXlsx(paymentTable(), file).ok());
    // The header and two payments. That the file opens as a workbook shows the earlier bytes were
    // replaced.
    EXPECT_EQ(readWorkbook(file).values.size(), 3);
}

} // namespace
