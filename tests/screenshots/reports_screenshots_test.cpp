/*
 * Fills a test database with made-up classes, students, fees and payments, runs the printing code
 * over them and saves the resulting pages as pictures. The three reports and the reprinted receipt
 * go through the printing calls, and the fixture's preview callback collects the documents they
 * produce; the A4 receipt is built directly as a document instead. Rows have to be inserted before
 * printing, because the pages show what the database holds at that moment. Where a layout should
 * run to a known length, the page count is asserted before the pages are saved.
 */
#include "core/school.h"
#include "payments/paymentstore.h"
#include "payments/receipt.h"
#include "payments/receiptslip.h"
#include "platform/report/preview.h"
#include "reports/dataenv1.h"
#include "reports/printing.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"
#include "tests/support/testdatabase.h"

#include <QDate>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

// Renders printed pages and the print preview to PNG files under build/screenshots/ for a person to
// look at; the checks only make sure something was printed on them.
namespace {

// Collects each document handed to the preview callback in previews, so a test can check and save
// the pages. GoogleTest builds a new fixture for each test, so the list starts empty and its size
// counts the print jobs of that test alone.
class ReportScreenshots : public TestDatabase
{
protected:
    void TearDown() override
    {
        // The environment is shared and outlives a single test, so its three commands are closed
        // before the base class tears down; one left open would carry over into the next test.
        reports::DataEnv1 &environment = reports::DataEnv1::shared();
        environment.Command1.close();
        environment.Command2.close();
        environment.Command3.close();
        TestDatabase::TearDown();
    }

    // The number makes both the class name and the room: 3 gives 计算机3班 in 实训楼203室.
    void insertClass(int n, const QString &remark)
    {
        insert(QStringLiteral("class"), {QStringLiteral("2025级"), QStringLiteral("计算机%1班").arg(n),
                                         QStringLiteral("实训楼%1室").arg(n + 200), QStringLiteral("3"),
                                         QStringLiteral("计算机网络技术"), QStringLiteral("王建国"), remark});
    }

    // A payment of 1234.56 against 2500 whose receipt the screenshots show.
    void insertReceiptPayment()
    {
        // Values go in by position, so the empty ones hold the places of columns left blank.
        insert(QStringLiteral("xj"), {QStringLiteral("2025031"),
                                      QStringLiteral("欧阳明轩"),
                                      QStringLiteral("男"),
                                      QStringLiteral("计算机网络技术3班"),
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {}});
        // The second amount is what is still owed: 2500 - 1234.56 = 1265.44.
        insert(QStringLiteral("jf"), {QStringLiteral("2025031"), QStringLiteral("2025---2026年度第一学期"),
                                      1234.56, 1265.44, QDate(2025, 9, 3), QStringLiteral("王会计")});
    }

    // Must stay declared before previewScope: members are destroyed in reverse order, so the
    // callback that appends to this list is gone before the list is.
    QList<report::Document> previews;
    reports::PreviewScope previewScope{[this](const report::Document &document) { previews << document; }};
};

TEST_F(ReportScreenshots, ClassReportOfTwoPagesAndItsPreview)
{
    // Only the first class gets a long remark, which shows how the report lays out text too long
    // for one line; the other four pass a null string.
    for (int n = 1; n <= 5; ++n)
        insertClass(n, n == 1
                           ? QStringLiteral(
                                 "本班为2025年秋季新开班级，共有学生四十二名，其中男生二十五名，女生十七名。"
                                 "班委会已于开学第二周选出，班长李明，团支书张丽。每周三下午为班会时间。")
                           : QString());
    reports::printAll(reports::Report::Classes);
    ASSERT_EQ(previews.size(), 1);
    ASSERT_EQ(previews[0].pageCount(), 2);
    savePages(previews[0], QStringLiteral("DataReportclass2"));

    // The dialog opens on the document already collected, so the report is not printed a second
    // time.
    report::PreviewDialog preview(previews[0], reports::previewTexts(reports::Report::Classes));
    preview.resize(900, 700);
    op::showActive(&preview);
    saveScreenshot(&preview, QStringLiteral("DataReportclass2-preview"));
    preview.close();
}

TEST_F(ReportScreenshots, StudentReportPage)
{
    insertClass(1, QString());
    insert(QStringLiteral("xj"),
           {QStringLiteral("2025001"), QStringLiteral("李明"), QStringLiteral("男"),
            QStringLiteral("计算机1班"), QDate(2008, 3, 15),
            QStringLiteral("北京市海淀区学院路三十七号院五号楼二单元"), QStringLiteral("100083"),
            QStringLiteral("010-82317654"), QDate(2025, 9, 1),
            QStringLiteral("担任班长，2025年获校级三好学生称号。家长联系人：李建华（父亲）。")});
    // The second student has a null remark, so the page shows a filled and an empty one together.
    insert(QStringLiteral("xj"),
           {QStringLiteral("2025002"), QStringLiteral("张丽"), QStringLiteral("女"),
            QStringLiteral("计算机1班"), QDate(2008, 11, 2), QStringLiteral("北京市朝阳区"),
            QStringLiteral("100020"), QStringLiteral("13812345678"), QDate(2025, 9, 1), QString()});
    reports::printAll(reports::Report::Students);
    ASSERT_EQ(previews.size(), 1);
    savePages(previews[0], QStringLiteral("DataReportclass"));
}

TEST_F(ReportScreenshots, TuitionReportOfTwoPages)
{
    // Fifty rows, ten to a grade. n / 10 picks the grade and school year, n % 5 the major, n % 2
    // the length and term; within ten rows the last two never repeat as a pair, so no two rows
    // share grade, major and term. For n = 13: 2022级, 电子商务, 3年, 2022---2023年度第二学期, 2200 + 50 * 6 +
    // 0 = 2500. A multiple of 3 adds half a yuan, so n = 9 costs 2300.5 and the column shows
    // decimals too.
    const char *const majors[] = {"计算机网络技术", "会计电算化", "数控技术", "电子商务", "旅游管理"};
    for (int n = 0; n < 50; ++n)
        insert(QStringLiteral("xuefei"),
               {QStringLiteral("%1级").arg(2021 + n / 10), QString::fromUtf8(majors[n % 5]),
                n % 2 ? QStringLiteral("3年") : QStringLiteral("2年"),
                QStringLiteral("%1---%2年度第%3学期")
                    .arg(2021 + n / 10)
                    .arg(2022 + n / 10)
                    .arg(n % 2 ? QStringLiteral("二") : QStringLiteral("一")),
                2200.0 + 50 * (n % 7) + (n % 3 ? 0 : 0.5)});
    reports::printAll(reports::Report::Tuition);
    ASSERT_EQ(previews.size(), 1);
    ASSERT_EQ(previews[0].pageCount(), 2);
    savePages(previews[0], QStringLiteral("DataReportxuefei"));
}

} // namespace

namespace {

// The receipt of a fee office: a first print on A4 with its stub above the cut, as the README shows
// it, and a reprint on A5 through "打印收据" (a reprint's preview knows its number).
TEST_F(ReportScreenshots, ReceiptOfTwoCopiesOnA4)
{
    insertReceiptPayment();
    ASSERT_TRUE(
        school::change({QStringLiteral("江城市第二职业技术学校"), {}, school::ReceiptPaper::TwoOnA4}));
    // Read back by the same student number and term that insertReceiptPayment stored; the result
    // is empty if either differs, hence the check before it is dereferenced below.
    const auto payment = payments::store::receiptPaymentOf(QStringLiteral("2025031"),
                                                           QStringLiteral("2025---2026年度第一学期"));
    ASSERT_TRUE(payment);
    const report::Document pages =
        payments::receiptPages({school::receiptTitle(), *payment, 128, false}, school::ReceiptPaper::TwoOnA4);
    ASSERT_EQ(pages.pageCount(), 1);
    savePages(pages, QStringLiteral("receipt-A4"));
    school::forget();
}

TEST_F(ReportScreenshots, ReprintedReceiptOnA5)
{
    insertReceiptPayment();
    ASSERT_TRUE(
        school::change({QStringLiteral("江城市第二职业技术学校"), {}, school::ReceiptPaper::OneOnA5}));
    // This row makes the print below a reprint: receipt 128 already exists for the same student
    // and term, so it has to be in place before printReceipt runs.
    insert(
        QStringLiteral("shouju"),
        {128, QStringLiteral("2025031"), QStringLiteral("2025---2026年度第一学期"), QDate(2025, 9, 3), {}});
    payments::printReceipt(QStringLiteral("2025031"), QStringLiteral("2025---2026年度第一学期"));
    ASSERT_EQ(previews.size(), 1);
    // An EXPECT, so the page is still saved for viewing when the reprint mark is absent.
    EXPECT_TRUE(previews[0].plainText().contains(QStringLiteral("补打")));
    savePages(previews[0], QStringLiteral("receipt-A5-reprint"));
    school::forget();
}

} // namespace
