/*
 * Prints the tuition report from settings in a test database and checks its title, column
 * captions, rule, column widths and page breaks, then the text of its PDF. The fixture sets the
 * school's name, which the title carries, and collects each printed document through a preview
 * scope. Tests insert numbered settings, print once, and find texts on a page by their exact
 * wording to compare positions and fonts.
 */
#include "core/school.h"
#include "platform/report/document.h"
#include "reports/dataenv1.h"
#include "reports/printing.h"
#include "tests/support/testdatabase.h"

#include <QProcess>
#include <QRegularExpression>

#include <gmock/gmock.h>

namespace {

class TuitionReport : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        // The title carries the school's name as the office set it.
        ASSERT_TRUE(school::change({QStringLiteral("某某职业技术学校"), {}}));
    }
    void TearDown() override
    {
        // The data environment is shared and outlives the test, so its result set is closed while
        // this test's database is still there and isn't left open for the next test.
        reports::DataEnv1::shared().Command3.close();
        TestDatabase::TearDown();
    }

    // Setting n: 2000 + n yuan for the n-th major of 2025级.
    void insertSettings(int count)
    {
        // The number is padded to two digits: setting 1 is 专业01 at 2001 yuan, setting 40 is 专业40
        // at 2040. Major and fee both identify a row, and 专业01 can't be mistaken for the caption
        // 专业.
        for (int n = 1; n <= count; ++n)
            insert(QStringLiteral("xuefei"),
                   {QStringLiteral("2025级"), QStringLiteral("专业%1").arg(n, 2, 10, QLatin1Char('0')),
                    QStringLiteral("3年"), QStringLiteral("2025---2026年度第一学期"), 2000.0 + n});
    }

    // Meant to be called once in a test, as the count shows. The reference points into the list of
    // previews, so it holds only until another document is added. The call inside needs its
    // namespace, because this method hides the function of the same name.
    const report::Document &printAll()
    {
        reports::printAll(reports::Report::Tuition);
        EXPECT_EQ(previews.size(), 1);
        return previews.last();
    }

    QList<report::Document> previews;
    reports::PreviewScope previewScope{[this](const report::Document &document) { previews << document; }};
};

// Only a text equal to the whole string counts, and null means it isn't on the page, which the
// title check on later pages relies on.
const report::PlacedText *find(const report::Page &page, const QString &text)
{
    for (const report::PlacedText &placed : page.texts)
        if (placed.text == text)
            return &placed;
    return nullptr;
}

// In the order printed from left to right, which differs from the stored one: the semester is
// stored fourth and printed second.
const QStringList captions{QStringLiteral("年级"), QStringLiteral("学期"), QStringLiteral("专业"),
                           QStringLiteral("年制"), QStringLiteral("学费(元)")};

TEST_F(TuitionReport, PrintsTheTitleOnceAndOneLineASettingInTheCaptionsOrder)
{
    insertSettings(1);
    const report::Document &document = printAll();
    // The fee is stored as 2001.0 and printed as 2001, without decimals. The captions come as one
    // run before the values, unlike the class report, where each caption is followed by its value.
    EXPECT_EQ(document.plainText(),
              QStringList({QStringLiteral("某某职业技术学校学费报表"), QStringLiteral("年级"),
                           QStringLiteral("学期"), QStringLiteral("专业"), QStringLiteral("年制"),
                           QStringLiteral("学费(元)"), QStringLiteral("2025级"),
                           QStringLiteral("2025---2026年度第一学期"), QStringLiteral("专业01"),
                           QStringLiteral("3年"), QStringLiteral("2001"), QStringLiteral("第 ."),
                           QStringLiteral("1"), QStringLiteral(". 页")})
                  .join(QLatin1Char('\n')));
    const report::Page &page = document.page(0);
    const report::PlacedText *title = find(page, QStringLiteral("某某职业技术学校学费报表"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.pointSizeF(), 21.75);
    EXPECT_TRUE(title->alignment & Qt::AlignHCenter);
}

TEST_F(TuitionReport, FortyRowsRepeatTheCaptionsAndTheRuleOnEveryPageAndTheTitleOnlyOnTheFirst)
{
    insertSettings(40);
    const report::Document &document = printAll();
    ASSERT_EQ(document.pageCount(), 2);
    int lines = 0;
    for (int index = 0; index < document.pageCount(); ++index) {
        const report::Page &page = document.page(index);
        // Both sides are truth values, so this asks for the title on the first page and for its
        // absence on the others.
        EXPECT_EQ(find(page, QStringLiteral("某某职业技术学校学费报表")) != nullptr, index == 0) << index;
        double left = -1;
        for (const QString &caption : captions) {
            const report::PlacedText *placed = find(page, caption);
            ASSERT_NE(placed, nullptr) << index << caption.toStdString();
            // Each caption must start to the right of the one before; -1 lets the first pass at
            // any position on the paper.
            EXPECT_GT(placed->rect.left(), left) << caption.toStdString();
            EXPECT_EQ(placed->font.pointSizeF(), 12);
            left = placed->rect.left();
        }
        ASSERT_EQ(page.lines.size(), 1) << index;
        const report::PlacedLine &rule = page.lines.first();
        EXPECT_DOUBLE_EQ(rule.from.y(), rule.to.y());
        // The rule runs from margin to margin: the paper's width less 72 points on either side.
        EXPECT_NEAR(rule.to.x() - rule.from.x(), document.paperSize().width() - 144, 1);
        EXPECT_GT(rule.from.y(), find(page, QStringLiteral("年级"))->rect.bottom() - 0.01);
        // Each row has one text starting with 专业, so counting these, without the caption itself,
        // counts rows. Each must lie below the rule.
        for (const report::PlacedText &text : page.texts)
            if (text.text.startsWith(QStringLiteral("专业")) && text.text != QStringLiteral("专业")) {
                EXPECT_GT(text.rect.top(), rule.from.y());
                ++lines;
            }
        EXPECT_EQ(find(page, QString::number(index + 1))->font.pointSizeF(), 9);
    }
    // Counted over both pages, so a row lost or printed twice at the page break shows up here.
    EXPECT_EQ(lines, 40);
}

TEST_F(TuitionReport, TheSemesterFieldIsTheWidest)
{
    insertSettings(1);
    const report::Page &page = printAll().page(0);
    const double semester = find(page, QStringLiteral("2025---2026年度第一学期"))->rect.width();
    for (const char *other : {"2025级", "专业01", "3年", "2001"}) {
        const double width = find(page, QString::fromUtf8(other))->rect.width();
        // The semester's box must be two to three times as wide as each of the others: beside a
        // box of 60 points it may measure 120 to 180.
        EXPECT_GE(semester, 2 * width) << other;
        EXPECT_LE(semester, 3 * width) << other;
    }
}

TEST_F(TuitionReport, PdfTextHoldsTheRowsAndThePageNumbers)
{
    insertSettings(40);
    const report::Document &document = printAll();
    const QString pdf = dir() + QStringLiteral("/tuition.pdf");
    ASSERT_EQ(report::exportPdf(document, pdf), report::Printed::Whole);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Over the whole file the title appears once and the fee caption once a page, so the repeated
    // captions reach the PDF as well as the preview.
    EXPECT_EQ(text.count(QStringLiteral("某某职业技术学校学费报表")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("学费(元)")), document.pageCount());
    for (int page = 1; page <= document.pageCount(); ++page)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("第 \\.\\s*%1\\s*\\. 页").arg(page))))
            << page;
    // 2040 is the fee of the fortieth setting, the highest one inserted, so the text reaches as
    // far as that row.
    EXPECT_TRUE(text.contains(QStringLiteral("2040")));
}

} // namespace
