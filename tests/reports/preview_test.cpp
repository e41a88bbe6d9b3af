#include "platform/report/preview.h"
#include "reports/printing.h"
#include "tests/support/operator.h"
#include "tests/support/previewdesk.h"
#include "tests/support/testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <gtest/gtest.h>

// The operator's commands in the preview window itself: paging, printing and saving as PDF.
namespace {

class PreviewWindow : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        for (int n = 1; n <= 5; ++n)
            insert(QStringLiteral("class"),
                   {QStringLiteral("2025级"), QStringLiteral("计算机%1班").arg(n),
                    QStringLiteral("30%1").arg(n), QStringLiteral("3"), QStringLiteral("计算机应用"),
                    QStringLiteral("王老师"), QStringLiteral("无")});
        reports::PreviewScope scope([this](const report::Document &document) { shown = document; });
        reports::printAll(reports::Report::Classes);
        ASSERT_EQ(shown.pageCount(), 2);
        preview =
            std::make_unique<report::PreviewDialog>(shown, reports::previewTexts(reports::Report::Classes));
        op::showActive(preview.get());
    }
    void TearDown() override
    {
        preview.reset();
        TestDatabase::TearDown();
    }

    report::Document shown;
    std::unique_ptr<report::PreviewDialog> preview;
};

TEST_F(PreviewWindow, ShowsEveryPageUnderTheReportsCaption)
{
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("班级报表"));
    auto *pages = preview->findChild<QPrintPreviewWidget *>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), 2);
}

TEST_F(PreviewWindow, PrintsToThePrinterItWasGiven)
{
    // A printer whose output is a file stands in for the one the print dialog would choose.
    const QString path = dir() + QStringLiteral("/printed.pdf");
    preview->printer()->setOutputFileName(path);
    preview->findChild<QPrintPreviewWidget *>()->print();
    const QString text = previewdesk::textOfPdf(path);
    EXPECT_TRUE(text.contains(QStringLiteral("计算机1班"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("计算机5班"))) << text.toStdString();
}

TEST_F(PreviewWindow, SavesThePdfUnderTheChosenNameWithItsSuffix)
{
    const QString chosen = dir() + QStringLiteral("/班级");
    QString dialogTitle;
    // The operator types the name into the save dialog and accepts it.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogTitle = dialog->windowTitle();
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    preview->exportAction()->trigger();
    EXPECT_EQ(preview->exportAction()->text(), QStringLiteral("导出PDF"));
    EXPECT_EQ(dialogTitle, QStringLiteral("导出PDF"));
    const QString text = previewdesk::textOfPdf(chosen + QStringLiteral(".pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("计算机3班"))) << text.toStdString();
}

} // namespace
