/*
 * Checks that the sheet reader gives back what a spreadsheet showed, or refuses the file with a
 * reason in words and without rows. The files come from bytes in the test, from the program's own
 * writers, from zips put together part by part with libzip, and from stored samples. They go
 * through sheetread::readCsv or sheetread::readFile into a Read, which tests check with ok()
 * before they compare its sheet, mostly as plain texts. The mark digitsLost is tested separately,
 * because texts() drops it. SheetFiles owns the folder and the buffers behind the generated files.
 */
#include "platform/sheet/sheetfile.h"
#include "platform/sheetread/sheetreader.h"
#include "tests/support/hostiletexts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Reduces a sheet to its texts, so that it compares with a literal list in one step. Rows keep
// their own lengths, which lets the tests see whether empty cells at the end were dropped.
QList<QStringList> texts(const sheetread::Sheet &sheet)
{
    QList<QStringList> rows;
    for (const sheetread::Row &row : sheet.rows) {
        QStringList cells;
        for (const sheetread::Cell &cell : row)
            cells << cell.text;
        rows << cells;
    }
    return rows;
}

// The bytes of a file and the rows expected from them. They are bytes and not a QString because
// the encoding is part of what is tested.
struct CsvCase
{
    const char *name;
    QByteArray bytes;
    QList<QStringList> rows;
};

// Prints the case's name in a failure; the bytes may be in an encoding a terminal cannot show.
void PrintTo(const CsvCase &csvCase, std::ostream *out)
{
    *out << csvCase.name;
}

class CsvRead : public testing::TestWithParam<CsvCase>
{
};

TEST_P(CsvRead, GivesTheRowsAsTheSpreadsheetShowedThem)
{
    const sheetread::Read read = sheetread::readCsv(GetParam().bytes);
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    EXPECT_EQ(texts(read.sheet), GetParam().rows);
}

// Turns a UTF-8 literal into the bytes the same text has in GB18030, so that case can expect the
// very rows of the UTF-8 one.
QByteArray gb18030(const char *utf8)
{
    QStringEncoder encoder("GB18030");
    return encoder(QString::fromUtf8(utf8));
}

// In the Tabs case the comma in the address belongs to the text, because tabs part the cells. A
// line holding only "," is dropped like an empty one. In "24001,,张三,\t," the empty cell in the
// middle stays, so that later cells keep their column, the last empty one goes, and a cell with
// just a tab counts as filled. The wrapping ="…" that the CSV writer puts around codes is taken
// off again.
INSTANTIATE_TEST_SUITE_P(
    Encodings, CsvRead,
    testing::Values(
        CsvCase{"Utf8", "学号,姓名\n24001,张三\n", {{u8("学号"), u8("姓名")}, {u8("24001"), u8("张三")}}},
        CsvCase{"Utf8WithMark",
                "\xEF\xBB\xBF学号,姓名\r\n24001,张三\r\n",
                {{u8("学号"), u8("姓名")}, {u8("24001"), u8("张三")}}},
        CsvCase{"Gb18030",
                gb18030("学号,姓名\r\n24001,张三\r\n"),
                {{u8("学号"), u8("姓名")}, {u8("24001"), u8("张三")}}},
        CsvCase{"Tabs",
                "学号\t家庭住址\n24001\t北京市, 海淀区\n",
                {{u8("学号"), u8("家庭住址")}, {u8("24001"), u8("北京市, 海淀区")}}},
        CsvCase{"QuotesAndLineBreaks",
                "备注,姓名\n\"他说\"\"好\"\"\n第二行\",张三\n",
                {{u8("备注"), u8("姓名")}, {u8("他说\"好\"\n第二行"), u8("张三")}}},
        CsvCase{
            "CodesTheProgramKeptAsText", "电话\n=\"051901806130\"\n", {{u8("电话")}, {u8("051901806130")}}},
        CsvCase{"EmptyLinesDropped", "学号\n\n24001\n,\n", {{u8("学号")}, {u8("24001")}}},
        CsvCase{"TrailingEmptyCellsDropped",
                "学号,,姓名,,\n24001,,张三,\t,\n",
                {{u8("学号"), {}, u8("姓名")}, {u8("24001"), {}, u8("张三"), u8("\t")}}}),
    [](const testing::TestParamInfo<CsvCase> &param) { return std::string(param.param.name); });

// A plain TEST may share the fixture's name: the parameterised suite is registered as
// Encodings/CsvRead, so the two do not clash.
TEST(CsvRead, TextInNoKnownEncodingIsRefused)
{
    // Not UTF-8, and a byte GB18030 has no character for.
    const sheetread::Read read = sheetread::readCsv(QByteArray("\x81\x30\xFF\xFF,a\n"));
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.refusal.contains(u8("编码"))) << read.refusal.toStdString();
}

// 1.10101200803091E+017 shows 15 digits of an 18-digit number, so the last three are gone and the
// cell is marked. 1.5e3 is 1500 in full and is not marked. 00123 has no exponent and keeps its
// zeros.
TEST(CsvRead, ANumberShownInExponentFormIsReadAsTheNumberItWas)
{
    const sheetread::Read read =
        sheetread::readCsv("学号,身份证号,人数\n00123,1.10101200803091E+017,1.5e3\n");
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    // value(1) gives an empty row where there is none, so the size check below fails cleanly
    // instead of an index running past the end.
    const sheetread::Row row = read.sheet.rows.value(1);
    ASSERT_EQ(row.size(), 3);
    EXPECT_EQ(row[0].text, u8("00123"));
    EXPECT_FALSE(row[0].digitsLost);
    // The expected text comes from numberCell itself, so both ways of reading a number must agree
    // on the digits, however an 18-digit number is rounded.
    EXPECT_EQ(row[1].text, sheetread::numberCell(u8("110101200803091000")).text);
    EXPECT_TRUE(row[1].digitsLost);
    EXPECT_EQ(row[2].text, u8("1500"));
    EXPECT_FALSE(row[2].digitsLost);
}

// Fifteen digits are still exact, so 999999999999999 is not marked. 1.10101199001011E+17 gives
// only 15 of 18 digits and is. An exponent alone does not matter: 2.4001E4 is simply 24001.
TEST(SheetNumbers, CodesComeBackAsTheirDigitsAndRoundedOnesAreMarked)
{
    EXPECT_EQ(sheetread::numberCell(QStringLiteral("51901806130")).text, QStringLiteral("51901806130"));
    EXPECT_EQ(sheetread::numberCell(QStringLiteral("24001")).text, QStringLiteral("24001"));
    EXPECT_EQ(sheetread::numberCell(QStringLiteral("2.4001E4")).text, QStringLiteral("24001"));
    EXPECT_EQ(sheetread::numberCell(QStringLiteral("85.5")).text, QStringLiteral("85.5"));
    EXPECT_FALSE(sheetread::numberCell(QStringLiteral("999999999999999")).digitsLost);
    EXPECT_TRUE(sheetread::numberCell(QStringLiteral("1.10101199001011E+17")).digitsLost);
}

// Spreadsheet files made for a test: by the program's writer, by hand as a zip, or as plain bytes.
class SheetFiles
{
public:
    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }

    // Writes the bytes as they are and returns the full path. The file is closed when the function
    // returns, so the reader finds all of its bytes.
    QString fileOf(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        // The helpers use EXPECT because ASSERT returns without a value and compiles only in
        // functions returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A workbook by the program's own writer: codes as text, a number, a date.
    QString writtenByTheProgram()
    {
        sheet::Table table;
        table.name = u8("名单");
        table.columns = {{u8("学号")}, {u8("姓名")}, {u8("出生年月")}, {u8("分数")}};
        // The kinds are set by hand here, without typeCells. The text 2008/3/9 differs on purpose
        // from the 2008-03-09 the reader must give, which shows that the stored date is read and
        // not this text.
        sheet::Cell born;
        born.kind = sheet::Kind::Date;
        born.date = QDate(2008, 3, 9);
        born.text = QStringLiteral("2008/3/9");
        sheet::Cell score;
        score.kind = sheet::Kind::Number;
        score.number = 85.5;
        score.text = QStringLiteral("85.5");
        table.rows = {{sheet::textCell(QStringLiteral("00123")), sheet::textCell(u8("张三")), born, score}};
        const QString file = path("program.xlsx");
        EXPECT_TRUE(sheet::writeXlsx(table, file).ok());
        return file;
    }

    // A zip holding the given parts, as a hand-made (or hostile) workbook; the parts named in locked
    // are encrypted.
    QString zipOf(const char *name, const std::vector<std::pair<const char *, QByteArray>> &parts,
                  const std::vector<const char *> &locked = {})
    {
        const QString file = path(name);
        int error = 0;
        // ZIP_TRUNCATE starts with an empty archive even if the file exists, so parts of an
        // earlier one cannot remain.
        zip_t *archive = zip_open(file.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        kept.clear();
        for (const auto &[partName, bytes] : parts) {
            // libzip reads a buffer only when the archive is closed, so the bytes must outlive
            // this loop. When the vector grows, its QByteArray objects move, but their characters
            // stay where they are, and the pointers given to earlier sources remain valid.
            kept.push_back(bytes);
            // The last argument, 0, tells libzip not to free the buffer, which belongs to kept.
            zip_source_t *source =
                zip_source_buffer(archive, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
            const zip_int64_t index = zip_file_add(archive, partName, source, ZIP_FL_OVERWRITE);
            // Names are compared by content: two equal literals need not have the same address, so
            // comparing the pointers could miss one.
            const bool isLocked = std::find_if(locked.begin(), locked.end(), [&](const char *lockedName) {
                                      return QByteArray(lockedName) == partName;
                                  }) != locked.end();
            if (isLocked) {
                // This fails where libzip was built without AES, and the EXPECT then tells so,
                // before the case could be mistaken for a fault of the reader.
                EXPECT_EQ(zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, "intake"), 0);
            }
        }
        // The compressing, encrypting and writing happen here, so an error in a part shows up only
        // now.
        EXPECT_EQ(zip_close(archive), 0);
        return file;
    }

    // The parts of a small workbook: a hidden first sheet and a visible second one, which gets the
    // given XML. Dates count from 1904, style 1 is a date format, and shared string 1 is split
    // into two runs, 姓 and 名, which the reader must join. The order of the parts matters, because
    // one case replaces the shared strings by their index, 3.
    static std::vector<std::pair<const char *, QByteArray>> minimalBook(const QByteArray &sheetXml)
    {
        return {
            {"xl/workbook.xml",
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr "
             "date1904=\"1\"/><sheets><sheet name=\"Hidden\" sheetId=\"1\" state=\"hidden\" "
             "r:id=\"rId1\"/><sheet "
             "name=\"Sheet1\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships "
             "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
             "Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
             "Target=\"worksheets/sheet2.xml\"/></Relationships>"},
            {"xl/styles.xml",
             "<styleSheet><numFmts><numFmt numFmtId=\"164\" "
             "formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;\"/>"
             "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
            {"xl/sharedStrings.xml",
             "<sst><si><t>学号</t></si><si><r><t>姓</t></r><r><t>名</t></r></si></sst>"},
            {"xl/worksheets/sheet1.xml",
             "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>hidden</t>"
             "</is></c></row></sheetData></worksheet>"},
            {"xl/worksheets/sheet2.xml", sheetXml}};
    }

    QTemporaryDir folder;
    // Holds the bytes the zip sources point at until zip_close; the next zipOf clears it.
    std::vector<QByteArray> kept;
};

// SheetFiles is a separate base without a tie to GoogleTest, so that the parameterised fixtures
// below can take it too.
class XlsxRead : public testing::Test, public SheetFiles
{
};

TEST_F(XlsxRead, AWorkbookTheProgramWroteReadsBackCellForCell)
{
    const sheetread::Read read = sheetread::readFile(writtenByTheProgram());
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    EXPECT_EQ(texts(read.sheet),
              (QList<QStringList>{{u8("学号"), u8("姓名"), u8("出生年月"), u8("分数")},
                                  {u8("00123"), u8("张三"), u8("2008-03-09"), u8("85.5")}}));
}

// No sheet is named, so the hidden one is passed over. The first row has no B1, and an empty cell
// must fill the gap or 姓名 would slide one column to the left. The formula in C2 gives its stored
// value, and the 0 in D2, in date style, is the first day of the 1904 calendar.
TEST_F(XlsxRead, FirstVisibleSheetWithSharedInlineFormulaBooleanAnd1904Dates)
{
    const QString file = zipOf(
        "hand.xlsx",
        minimalBook(
            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\">"
            "<v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>24001</v></c><c r=\"B2\" t=\"b\"><v>1</v></c>"
            "<c r=\"C2\" t=\"str\"><f>A2&amp;\"x\"</f><v>24001x</v></c><c r=\"D2\" s=\"1\"><v>0</v></c>"
            "<c r=\"E2\"><v>110101199001011234</v></c></row></sheetData></worksheet>"));
    const sheetread::Read read = sheetread::readFile(file);
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    EXPECT_EQ(read.sheet.sheetNames, (QStringList{u8("Hidden"), u8("Sheet1")}));
    EXPECT_EQ(texts(read.sheet), (QList<QStringList>{{u8("学号"), {}, u8("姓名")},
                                                     {u8("24001"), u8("TRUE"), u8("24001x"), u8("1904-01-01"),
                                                      u8("110101199001011232")}}));
    // Near 1.1e17 neighbouring doubles lie 16 apart, so the stored 110101199001011234 becomes
    // 110101199001011232, and the cell has to say that it is no longer exact.
    EXPECT_TRUE(read.sheet.rows[1][4].digitsLost);
    // A hidden sheet is skipped only when none is asked for; by its name it can be read.
    EXPECT_EQ(sheetread::readFile(file, u8("Hidden")).sheet.rows.value(0).value(0).text, u8("hidden"));
}

// A file the office could be handed that must not be read, and the words that say why.
struct HostileFile
{
    const char *name;
    // Runs inside the test, so the file is made in that test's own folder. Cases built on a stored
    // sample ignore the argument.
    std::function<QString(SheetFiles &)> make;
    // Only a part of the refusal, enough to tell one reason from another.
    const char *refusalSays;
};

void PrintTo(const HostileFile &hostile, std::ostream *out)
{
    *out << hostile.name;
}

class HostileFileRead : public testing::TestWithParam<HostileFile>, public SheetFiles
{
};

TEST_P(HostileFileRead, IsRefusedWithItsReasonAndNoRows)
{
    // The fixture is itself the SheetFiles that make asks for.
    const QString file = GetParam().make(*this);
    const sheetread::Read read = sheetread::readFile(file);
    EXPECT_TRUE(read.refusal.contains(u8(GetParam().refusalSays))) << read.refusal.toStdString();
    // There must be no rows even if good ones came before the fault, so nobody can import the
    // first part of a list by mistake.
    EXPECT_TRUE(read.sheet.rows.isEmpty());
}

// QUORVANE_TEST_DATA must be a string literal defined by the build, because it is joined to the
// "/" at compile time.
QString data(const char *name)
{
    return QStringLiteral(QUORVANE_TEST_DATA "/") + QString::fromUtf8(name);
}

// The text goes into the XML unescaped, so a case can pass a reference such as &#x1;, and a plain
// "&" or "<" would break the part. Neither the row nor the cell carries a position, so the reader
// has to count them itself.
QString inlineCellSheet(const char *name, SheetFiles &files, const QString &text)
{
    return files.zipOf(name, SheetFiles::minimalBook("<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>" +
                                                     text.toUtf8() +
                                                     "</t></is></c></row></sheetData></worksheet>"));
}

// The header comes on top of the given number, so the file has lines + 1 lines.
QByteArray csvOfLines(int lines)
{
    QByteArray bytes = "学号\n";
    for (int line = 0; line < lines; ++line)
        bytes += QByteArray::number(line) + '\n';
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileRead,
    testing::Values(
        HostileFile{"RenamedPdf", [](SheetFiles &f) { return f.fileOf("list.xlsx", "%PDF-1.4\n1 0 obj\n"); },
                    "不是电子表格"},
        HostileFile{"BinaryWithNul",
                    [](SheetFiles &f) { return f.fileOf("photo.csv", QByteArray("\x89PNG\0\0", 6)); },
                    "不是电子表格"},
        HostileFile{"OtherProgramsCompoundFile", [](SheetFiles &) { return data("other.doc"); },
                    "不是电子表格"},
        HostileFile{"TruncatedCompoundFile",
                    [](SheetFiles &f) { return f.fileOf("old.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); },
                    "无法读取"},
        HostileFile{"XlsUnderPassword", [](SheetFiles &) { return data("locked-calc.xls"); }, "密码保护"},
        HostileFile{"XlsxUnderPassword", [](SheetFiles &) { return data("locked.xlsx"); }, "密码保护"},
        HostileFile{"ZipOfEncryptedParts",
                    [](SheetFiles &f) {
                        // Only the visible sheet is encrypted; the workbook part and the list of
                        // sheets can still be read, so the password comes to light only at the
                        // sheet itself.
                        return f.zipOf("aes.xlsx", SheetFiles::minimalBook("<worksheet/>"),
                                       {"xl/worksheets/sheet2.xml"});
                    },
                    "密码保护"},
        // Sixty megabytes of one character compress to almost nothing.
        HostileFile{"ZipBomb",
                    [](SheetFiles &f) {
                        // Blanks alone are no valid sheet either, but the refusal has to speak of
                        // the size in MB and not of damaged XML.
                        return f.zipOf("bomb.xlsx",
                                       SheetFiles::minimalBook(QByteArray(60 * 1024 * 1024, ' ')));
                    },
                    "MB"},
        HostileFile{"EntityDeclarations",
                    [](SheetFiles &f) {
                        // The entities are tiny, as &b; grows to 4 times 10 characters. The
                        // declaration itself is the reason for the refusal, not the size it
                        // expands to.
                        return f.zipOf(
                            "dtd.xlsx",
                            SheetFiles::minimalBook(
                                "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&b;</t></is></c>"
                                "</row></sheetData></worksheet>"));
                    },
                    "DTD"},
        HostileFile{"ZipThatIsNoWorkbook",
                    [](SheetFiles &f) {
                        // The zip itself is sound; what it lacks is a workbook inside.
                        return f.zipOf("empty.xlsx", {{"a.txt", "x"}});
                    },
                    "不是 Excel"},
        HostileFile{
            "XlsxCellOf4001Characters",
            [](SheetFiles &f) { return inlineCellSheet("long.xlsx", f, QString(4001, QChar(0x73ED))); },
            "超过 4000 个字符"},
        HostileFile{
            "CsvCellOf4001Characters",
            [](SheetFiles &f) { return f.fileOf("long.csv", "学号\n" + QByteArray(4001, '1') + '\n'); },
            "第 2 行有一个单元格超过 4000 个字符"},
        // XML has no way to write U+0001, not even as a reference: such a part is malformed.
        HostileFile{
            "XlsxControlCharacter",
            [](SheetFiles &f) { return inlineCellSheet("control.xlsx", f, QStringLiteral("001&#x1;23")); },
            "已损坏"},
        HostileFile{"XlsControlCharacter", [](SheetFiles &) { return data("control-calc.xls"); },
                    "第 2 行有一个单元格含有控制字符（U+0001）"},
        HostileFile{
            "CsvNulInACell",
            [](SheetFiles &f) { return f.fileOf("nul.csv", QByteArray("学号,姓名\n24001,张\0三\n", 24)); },
            "第 2 行有一个单元格含有控制字符（U+0000）"},
        HostileFile{"CsvEscapeAfterAQuotedLineBreak",
                    [](SheetFiles &f) { return f.fileOf("escape.csv", "备注\n\"两\n行\"\n\x1B[2J\n"); },
                    "第 4 行有一个单元格含有控制字符（U+001b）"},
        HostileFile{"CsvInNoKnownEncoding",
                    [](SheetFiles &f) { return f.fileOf("unknown.csv", "\x81\x30\xFF\xFF,a\n"); }, "编码"},
        HostileFile{"CsvOfMoreThanTheRowLimit",
                    [](SheetFiles &f) { return f.fileOf("many.csv", csvOfLines(sheetread::maxRows + 1)); },
                    "20000 行"},
        HostileFile{"XlsxOfMoreThanTheRowLimit",
                    [](SheetFiles &f) {
                        // Rows with a cell each: none of those before the limit is given either.
                        QByteArray rows;
                        // The <= makes maxRows + 1 rows, one above the limit.
                        for (int row = 0; row <= sheetread::maxRows; ++row)
                            rows += "<row><c t=\"inlineStr\"><is><t>1</t></is></c></row>";
                        return f.zipOf("many.xlsx", SheetFiles::minimalBook("<worksheet><sheetData>" + rows +
                                                                            "</sheetData></worksheet>"));
                    },
                    "20000 行"},
        // One shared string of the longest a cell may hold, in every cell of a sheet of a few kilobytes.
        HostileFile{"OneLongStringInEveryCell",
                    [](SheetFiles &f) {
                        // Each row has 100 cells that point at shared string 2, and each cell
                        // yields maxCellLength characters. The division gives the full rows that
                        // fit into maxSheetText, and the + 1 takes the sheet over it. The limit
                        // thus has to count the text the cells yield, as the file stays small.
                        std::vector<std::pair<const char *, QByteArray>> parts = SheetFiles::minimalBook(
                            "<worksheet><sheetData>" +
                            QByteArray("<row>" + QByteArray("<c t=\"s\"><v>2</v></c>").repeated(100) +
                                       "</row>")
                                .repeated(int(sheetread::maxSheetText / sheetread::maxCellLength / 100) + 1) +
                            "</sheetData></worksheet>");
                        // Index 3 is xl/sharedStrings.xml in the order of minimalBook. Two short
                        // strings come first, so the long one is number 2, as the cells expect.
                        parts[3].second = "<sst><si><t>学号</t></si><si><t>姓名</t></si><si><t>" +
                                          QString(sheetread::maxCellLength, QChar(0x73ED)).toUtf8() +
                                          "</t></si></sst>";
                        return f.zipOf("amplified.xlsx", parts);
                    },
                    "万字"},
        // Excel writes a control character in a text as _xHHHH_.
        HostileFile{
            "XlsxEscapedControlCharacter",
            [](SheetFiles &f) { return inlineCellSheet("escaped.xlsx", f, QStringLiteral("001_x0001_23")); },
            "第 1 行有一个单元格含有控制字符（U+0001）"},
        HostileFile{"MissingFile", [](SheetFiles &f) { return f.path("missing.xlsx"); }, "无法打开文件"}),
    [](const testing::TestParamInfo<HostileFile> &param) { return std::string(param.param.name); });

// The office's intake sheet as LibreOffice Calc saved it in each format (tests/data/README.md).
struct CalcFile
{
    const char *name;
    const char *file;
    // How the format keeps the 入学时间 column's dates, written as 2024年9月1日: a CSV keeps what was shown.
    const char *entered;
    // The name typed as a formula, by its stored value: the .xls reader (libfreexl) gives a formula's
    // stored number but not its stored text, so there the cell is empty and the row is refused for it.
    const char *formulaName;
};

void PrintTo(const CalcFile &calc, std::ostream *out)
{
    *out << calc.name;
}

class CalcFileRead : public testing::TestWithParam<CalcFile>
{
};

TEST_P(CalcFileRead, GivesTheIntakeSheetCellForCell)
{
    // In the workbooks this is the second sheet, so it must be named. The CSV case passes the name
    // too and is read all the same.
    const sheetread::Read read = sheetread::readFile(data(GetParam().file), u8("新生名单"));
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    const QString entered = u8(GetParam().entered);
    // A copy that can be changed, since the identity number is taken out of it below.
    QList<QStringList> rows = texts(read.sheet);
    ASSERT_EQ(rows.size(), 4);
    // The identity number was typed as a number: past 15 digits the spreadsheet kept it rounded, and
    // each format rounds it its own way.
    const sheetread::Cell identity = read.sheet.rows[1].value(10);
    EXPECT_TRUE(identity.digitsLost);
    // Only the first 15 digits are certain, so the test checks these and the full length of 18.
    EXPECT_TRUE(identity.text.startsWith(u8("110101200803091"))) << identity.text.toStdString();
    EXPECT_EQ(identity.text.size(), 18);
    // With that cell gone the rest compares exactly. The first pupil's row is now ten cells long
    // under a header of eleven; the last has nine, as its empty cells at the end were dropped.
    rows[1].removeAt(10);
    EXPECT_EQ(rows, (QList<QStringList>{
                        {u8("学号"), u8("姓名"), u8("性别"), u8("班级"), u8("出生年月"), u8("入学时间"),
                         u8("家庭住址"), u8("邮政编码"), u8("联系电话"), u8("备注"), u8("身份证号")},
                        {u8("00123"), u8("张三"), u8("男"), u8("计算机1班"), u8("2008-03-09"), entered,
                         u8("北京市海淀区"), u8("100080"), u8("13912345678"), u8("无")},
                        {u8("00124"), u8(GetParam().formulaName), u8("女"), u8("计算机1班"), u8("2007-12-31"),
                         entered, u8("上海市,浦东新区“东方路”"), u8("200120"), u8("051901806130"),
                         u8("住校\n周末回家"), u8("11010120071231002X")},
                        {u8("00125"), u8("王喆"), u8("男"), u8("计算机2班"), u8("2008-02-29"), entered,
                         u8("江苏省常州市"), u8("213000"), u8("0519-86130001")}}));
    // Skips the header and the row with the rounded number. The other codes, such as 051901806130,
    // were typed as text and must not be marked.
    for (const sheetread::Row &row : read.sheet.rows.mid(2))
        for (const sheetread::Cell &cell : row)
            EXPECT_FALSE(cell.digitsLost) << cell.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Calc, CalcFileRead,
                         testing::Values(CalcFile{"Xlsx", "intake-calc.xlsx", "2024-09-01", "李四"},
                                         CalcFile{"Xls", "intake-calc.xls", "2024-09-01", ""},
                                         CalcFile{"GbkCsv", "intake-calc-gbk.csv", "2024年9月1日", "李四"}),
                         [](const testing::TestParamInfo<CalcFile> &param) {
                             return std::string(param.param.name);
                         });

// The workbook's other sheets, alike in both of Calc's workbook formats.
class CalcWorkbookSheets : public testing::TestWithParam<CalcFile>
{
protected:
    // Reads the file again for each sheet. After a failed read it still returns, and the caller
    // goes on to its other sheets.
    QList<QStringList> sheet(const char *name) const
    {
        const sheetread::Read read = sheetread::readFile(data(GetParam().file), u8(name));
        EXPECT_TRUE(read.ok()) << read.refusal.toStdString();
        return texts(read.sheet);
    }
};

TEST_P(CalcWorkbookSheets, NameEverySheetAndReadEachAsSaved)
{
    // The names of all five sheets are given, the empty one included, although only one sheet is
    // read.
    EXPECT_EQ(sheetread::readFile(data(GetParam().file)).sheet.sheetNames,
              (QStringList{u8("旧名单"), u8("新生名单"), u8("合并单元格"), u8("只有表头"), u8("空表")}));
    // A merged cell's text stands in its first cell; the cells it covers are empty.
    EXPECT_EQ(sheet("合并单元格"), (QList<QStringList>{{u8("2024级新生")},
                                                       {u8("学号"), u8("姓名"), u8("班级")},
                                                       {u8("00125"), u8("王五"), u8("计算机2班")},
                                                       {u8("00126"), u8("赵六")}}));
    EXPECT_EQ(sheet("只有表头"), (QList<QStringList>{{u8("学号"), u8("姓名")}}));
    // A sheet without cells is read as no rows and is not refused; the check for that is inside
    // sheet().
    EXPECT_TRUE(sheet("空表").isEmpty());
    // An unknown name is refused, and no other sheet is read in its place.
    EXPECT_EQ(sheetread::readFile(data(GetParam().file), u8("没有这张表")).refusal,
              u8("工作簿中没有可以导入的工作表。"));
}

// The last two fields stay empty because these tests do not use them. The CSV sample is not among
// the cases, since a CSV has no further sheets to name.
INSTANTIATE_TEST_SUITE_P(Calc, CalcWorkbookSheets,
                         testing::Values(CalcFile{"Xlsx", "intake-calc.xlsx", "", ""},
                                         CalcFile{"Xls", "intake-calc.xls", "", ""}),
                         [](const testing::TestParamInfo<CalcFile> &param) {
                             return std::string(param.param.name);
                         });

// _x000A_ is a line feed. _x005F_ is an underscore, so _x005F_x0041_ gives _x0041_ and is not
// decoded a second time into A. _x00G1_ has a digit that is not hexadecimal and _x41_ has too few,
// so both stay as they are.
TEST_F(XlsxRead, EscapedCharactersAreReadAsTheTextTheyStandFor)
{
    // A line break, an underscore kept from beginning a code, and what merely looks like a code.
    const sheetread::Read read = sheetread::readFile(
        inlineCellSheet("codes.xlsx", *this, QStringLiteral("住校_x000A_走读 _x005F_x0041_ _x00G1_ _x41_")));
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    EXPECT_EQ(read.sheet.rows.value(0).value(0).text, u8("住校\n走读 _x0041_ _x00G1_ _x41_"));
}

// The accepting side of the limit whose other side the case of 4001 characters tries above.
TEST_F(XlsxRead, ACellOfTheLimitsLengthIsRead)
{
    const QString text(sheetread::maxCellLength, QChar(0x73ED));
    const sheetread::Read read = sheetread::readFile(inlineCellSheet("limit.xlsx", *this, text));
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    EXPECT_EQ(read.sheet.rows.value(0).value(0).text, text);
}

// Every hostile text the screens meet, as a cell the program wrote, comes back as it was written;
// one with a control character is refused for it, never read as an entry.
class HostileTextInASheet : public testing::TestWithParam<HostileText>, public SheetFiles
{
};

TEST_P(HostileTextInASheet, ComesBackAsWrittenOrIsRefusedForItsControlCharacter)
{
    sheet::Table table;
    table.name = u8("名单");
    table.columns = {{u8("姓名")}};
    table.rows = {{sheet::textCell(GetParam().text)}};
    const QString &text = GetParam().text;
    // Tab, line feed and carriage return are left out because XML 1.0 allows these three below
    // 0x20 and real cells hold them.
    const bool control = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
               c != QLatin1Char('\r');
    });
    // Both writers have the same signature, which the list of pairs needs, as its elements must be
    // of one type.
    for (const auto &[name, write] :
         {std::pair{"hostile.xlsx", &sheet::writeXlsx}, std::pair{"hostile.csv", &sheet::writeCsv}}) {
        SCOPED_TRACE(name);
        const QString file = path(name);
        // A call through a pointer knows no default arguments, so the empty progress callback is
        // passed by hand.
        if (!write(table, file, {}).ok()) {
            // The writer refuses a NUL itself.
            EXPECT_TRUE(text.contains(QChar(0)));
            // A failed write is accepted only for a text with a NUL; for any other the EXPECT
            // above fails. The loop then goes on to the next writer.
            continue;
        }
        const sheetread::Read read = sheetread::readFile(file);
        if (control) {
            EXPECT_TRUE(read.refusal.contains(u8("控制字符"))) << read.refusal.toStdString();
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
        // Row 0 is the header. What the CSV writer changed on the way out, as "=1+2" into "'=1+2",
        // has to come back in its first form.
        EXPECT_EQ(read.sheet.rows.value(1).value(0).text, text);
    }
}

// The texts come from the shared list, so one added there is tried here with both writers.
INSTANTIATE_TEST_SUITE_P(Texts, HostileTextInASheet, testing::ValuesIn(hostileTexts()), hostileTextName);

} // namespace
