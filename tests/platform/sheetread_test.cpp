#include "platform/sheet/sheetfile.h"
#include "platform/sheetread/sheetreader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <zip.h>

#include <ostream>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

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

struct CsvCase
{
    const char *name;
    QByteArray bytes;
    QList<QStringList> rows;
};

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

QByteArray gb18030(const char *utf8)
{
    QStringEncoder encoder("GB18030");
    return encoder(QString::fromUtf8(utf8));
}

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
        CsvCase{"EmptyLinesDropped", "学号\n\n24001\n,\n", {{u8("学号")}, {u8("24001")}}}),
    [](const testing::TestParamInfo<CsvCase> &param) { return std::string(param.param.name); });

TEST(CsvRead, TextInNoKnownEncodingIsRefused)
{
    // Not UTF-8, and a byte GB18030 has no character for.
    const sheetread::Read read = sheetread::readCsv(QByteArray("\x81\x30\xFF\xFF,a\n"));
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.refusal.contains(u8("编码"))) << read.refusal.toStdString();
}

TEST(SheetNumbers, CodesComeBackAsTheirDigitsAndRoundedOnesAreMarked)
{
    EXPECT_EQ(sheetread::numberCell(QStringLiteral("51901806130")).text, QStringLiteral("51901806130"));
    EXPECT_EQ(sheetread::numberCell(QStringLiteral("24001")).text, QStringLiteral("24001"));
    EXPECT_EQ(sheetread::numberCell(QStringLiteral("2.4001E4")).text, QStringLiteral("24001"));
    EXPECT_EQ(sheetread::numberCell(QStringLiteral("85.5")).text, QStringLiteral("85.5"));
    EXPECT_FALSE(sheetread::numberCell(QStringLiteral("999999999999999")).digitsLost);
    EXPECT_TRUE(sheetread::numberCell(QStringLiteral("1.10101199001011E+17")).digitsLost);
}

class XlsxRead : public testing::Test
{
protected:
    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }

    // A workbook by the program's own writer: codes as text, a number, a date.
    QString writtenByTheProgram()
    {
        sheet::Table table;
        table.name = u8("名单");
        table.columns = {{u8("学号")}, {u8("姓名")}, {u8("出生年月")}, {u8("分数")}};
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

    // A zip holding the given parts, as a hand-made (or hostile) workbook.
    QString zipOf(const char *name, const std::vector<std::pair<const char *, QByteArray>> &parts)
    {
        const QString file = path(name);
        int error = 0;
        zip_t *archive = zip_open(file.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        kept.clear();
        for (const auto &[partName, bytes] : parts) {
            kept.push_back(bytes);
            zip_source_t *source =
                zip_source_buffer(archive, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
            zip_file_add(archive, partName, source, ZIP_FL_OVERWRITE);
        }
        EXPECT_EQ(zip_close(archive), 0);
        return file;
    }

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
    std::vector<QByteArray> kept;
};

TEST_F(XlsxRead, AWorkbookTheProgramWroteReadsBackCellForCell)
{
    const sheetread::Read read = sheetread::readFile(writtenByTheProgram());
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    EXPECT_EQ(texts(read.sheet),
              (QList<QStringList>{{u8("学号"), u8("姓名"), u8("出生年月"), u8("分数")},
                                  {u8("00123"), u8("张三"), u8("2008-03-09"), u8("85.5")}}));
}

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
    EXPECT_TRUE(read.sheet.rows[1][4].digitsLost);
    EXPECT_EQ(sheetread::readFile(file, u8("Hidden")).sheet.rows.value(0).value(0).text, u8("hidden"));
}

TEST_F(XlsxRead, HostileAndForeignFilesAreRefusedWithTheirReason)
{
    QFile pdf(path("list.xlsx"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    EXPECT_TRUE(sheetread::readFile(pdf.fileName()).refusal.contains(u8("不是电子表格")));

    QFile old(path("old.xls"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    old.close();
    EXPECT_TRUE(sheetread::readFile(old.fileName()).refusal.contains(u8("另存为 .xlsx")));

    const QString entities = zipOf(
        "dtd.xlsx", minimalBook("<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                "<worksheet><sheetData><row><c "
                                "t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>"));
    EXPECT_TRUE(sheetread::readFile(entities).refusal.contains(u8("DTD")));

    // Sixty megabytes of one character compress to almost nothing.
    const QString bomb = zipOf("bomb.xlsx", minimalBook(QByteArray(60 * 1024 * 1024, ' ')));
    EXPECT_TRUE(sheetread::readFile(bomb).refusal.contains(u8("MB")))
        << sheetread::readFile(bomb).refusal.toStdString();

    EXPECT_TRUE(
        sheetread::readFile(zipOf("empty.xlsx", {{"a.txt", "x"}})).refusal.contains(u8("不是 Excel")));
    EXPECT_FALSE(sheetread::readFile(path("missing.xlsx")).ok());
}

} // namespace
