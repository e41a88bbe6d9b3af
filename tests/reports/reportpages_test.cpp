/*
 * Tests the layout engine without the school's own reports, on a small made-up layout whose page
 * breaks can be worked out by hand. Rows are read from a query into a compact store, a document is
 * laid out over them, and its pages are compared text by text. Other tests hold the stored rows to
 * what an ordinary result set gives, and check that a stopped PDF export leaves an earlier file
 * alone.
 */
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/report/layout.h"
#include "tests/reports/pagetexts.h"
#include "tests/support/testdatabase.h"

#include <QFile>

#include <gtest/gtest.h>

// A long report's pages are laid out one at a time when asked for, from rows kept compactly; these
// tests hold them to the pages and values a report laid out in one pass had.
namespace {

class ReportPages : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        useDatabase();
    }

    // The rows are read out before the statement, a local, goes away, so the result can be used
    // after the call. Shared ownership lets a document hold on to rows its pages need later.
    static std::shared_ptr<const report::Rows> read(const QString &text)
    {
        std::optional<db::Statement> statement = db::Database::shared().prepare(text);
        EXPECT_TRUE(statement && statement->run({}));
        return std::make_shared<const report::Rows>(report::Rows::read(*statement));
    }

    // Paper 200 points high with 10-point margins: the first page has room for three 40-point rows
    // under its two headers, every later page for four.
    static report::Layout shortPaper()
    {
        const QFont font;
        report::Layout layout;
        // Of the 200 points, the margins take 20 and the page footer 10, leaving 170. The first
        // page also gives 30 and 10 to its headers: 130 holds three rows of 40. A later page gives
        // 10 to its header: 160 holds exactly four, so a row that just fits must not be moved on.
        layout.pageSize = QPageSize(QSizeF(100, 200), QPageSize::Point);
        layout.margins = QMarginsF(10, 10, 10, 10);
        layout.reportHeader = report::Band(30);
        layout.reportHeader.label(QRectF(0, 0, 80, 30), QStringLiteral("名单"), font);
        layout.pageHeader = report::Band(10);
        layout.pageHeader.label(QRectF(0, 0, 80, 10), QStringLiteral("班级"), font);
        layout.detail = report::Band(40);
        layout.detail.field(QRectF(0, 0, 80, 40), QStringLiteral("班级"), font);
        layout.pageFooter = report::Band(10);
        layout.pageFooter.pageNumber(QRectF(0, 0, 80, 10), font);
        return layout;
    }

    void insertClasses(int count)
    {
        for (int n = 1; n <= count; ++n)
            insert(QStringLiteral("class"),
                   {QStringLiteral("2025级"), QStringLiteral("%1班").arg(n), QString(), QStringLiteral("3年"),
                    QStringLiteral("计算机"), QString(), QString()});
    }
};

TEST_F(ReportPages, AreCutByTheBandsHeightsAndEachLaidOutAlone)
{
    insertClasses(10);
    // Ten rows are split 3, 4 and 3. The order by rowid makes the sequence certain, which the
    // comparison page by page relies on.
    const report::Document document =
        report::layOut(shortPaper(), read(QStringLiteral("select 班级 from class order by rowid")));
    ASSERT_EQ(document.pageCount(), 3);
    const QList<QStringList> expected{
        textsOf({"名单", "班级", "1班", "2班", "3班", "1"}),
        textsOf({"班级", "4班", "5班", "6班", "7班", "2"}),
        textsOf({"班级", "8班", "9班", "10班", "3"}),
    };
    // Asked for backwards and out of turn, each page is the one a pass from the first would give.
    for (int index : {2, 0, 1, 2, 1})
        EXPECT_EQ(placedTexts(document.page(index)), expected[index]) << "page " << index + 1;
}

TEST_F(ReportPages, WithoutRowsStillPrintOnePageOfHeadersAndFooter)
{
    // The table is left empty: both headers and page number 1 still have to appear.
    const report::Document document =
        report::layOut(shortPaper(), read(QStringLiteral("select 班级 from class")));
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(placedTexts(document.page(0)), textsOf({"名单", "班级", "1"}));
}

TEST_F(ReportPages, RowsGiveBackEveryFieldAsTheResultSetReadsIt)
{
    // Values that a compact store could easily spoil: a whole number held as a real, a sum with no
    // exact decimal form, null beside an empty string, and text with a line break.
    // -9007199254740993 lies just beyond 2^53, so passing through a double would change its last
    // digit. The second row puts other types in the same columns, so a type can't be kept per
    // column.
    const QString statement = QStringLiteral(
        "select 1500.0 as 金额, 0.1 + 0.2 as 和, 42 as 数, '张三' as 姓名, null as 备注, '' as 空, "
        "'2008-03-15' as 日期 union all select -7.25, 1e300, -9007199254740993, 'a\nb', 'x', null, ''");
    const std::shared_ptr<const report::Rows> rows = read(statement);
    auto set = db::Database::shared().open(db::Query(statement));
    ASSERT_TRUE(set);
    ASSERT_EQ(rows->rowCount(), 2);
    int row = 0;
    for (set->moveFirst(); !set->eof(); set->moveNext(), ++row)
        for (int column = 0; column < set->fieldCount(); ++column) {
            // The column is looked up by name rather than taken as the same number, so the name
            // lookup is tested along with the value.
            const QVariant kept = rows->value(row, rows->column(set->fieldName(column)));
            EXPECT_EQ(kept, set->value(column)) << set->fieldName(column).toStdString() << " of row " << row;
            // QVariant compares numbers of different types by value, so 1500 as an integer would
            // equal 1500.0; the type has to be checked separately.
            EXPECT_EQ(kept.typeId(), set->value(column).typeId()) << set->fieldName(column).toStdString();
        }
    EXPECT_EQ(rows->column(QStringLiteral("无此列")), -1);
}

struct ExportCase
{
    const char *name;
    int stopAfter; // pages; 0 for never
    // Whether the earlier file must have given way to the new PDF; if not, its bytes must be
    // unchanged.
    bool replaced;
};

void PrintTo(const ExportCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class StoppedExport : public ReportPages, public testing::WithParamInterface<ExportCase>
{
};

TEST_P(StoppedExport, LeavesTheFileThereAsItWasUnlessEveryPageIsWritten)
{
    insertClasses(10);
    const QString path = dir() + QStringLiteral("/名单.pdf");
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("earlier");
    // Closing writes out the buffered text, so the export meets a complete earlier file.
    before.close();
    const report::Document document =
        report::layOut(shortPaper(), read(QStringLiteral("select 班级 from class")));
    const int stopAfter = GetParam().stopAfter;
    // Returning false stops the export. With stopAfter at 1 that happens after the first page; at
    // 0 it never does, because the count of finished pages is never 0 when the callback is asked.
    const report::Printed printed =
        report::exportPdf(document, path, [stopAfter](int done) { return done != stopAfter; });
    EXPECT_EQ(printed, GetParam().replaced ? report::Printed::Whole : report::Printed::Stopped);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    const QByteArray content = after.readAll();
    if (GetParam().replaced)
        EXPECT_TRUE(content.startsWith("%PDF"));
    else
        EXPECT_EQ(content, QByteArray("earlier"));
}

// Ten rows make three pages, so a stop after 3 comes when the last page is already done; it still
// counts as stopped and must not replace the file.
INSTANTIATE_TEST_SUITE_P(Pages, StoppedExport,
                         testing::Values(ExportCase{"AfterTheFirstPage", 1, false},
                                         ExportCase{"AfterTheLastPage", 3, false},
                                         ExportCase{"Never", 0, true}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace
