/*
 * Drives the print preview window as an operator would, through its toolbar, page number box,
 * print and export actions, and checks the window and the PDF files that result. The fixture fills
 * the class table, prints it with a preview scope in place that captures the document, and opens a
 * preview dialog on that document. An action that opens a modal dialog does not return until the
 * dialog is answered, so the helpers that answer dialogs and the expected messages are set up
 * before the action is triggered.
 */
#include "platform/report/preview.h"
#include "reports/printing.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/previewdesk.h"
#include "tests/support/testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

// The operator's commands in the preview window itself: paging, printing and saving as PDF.
namespace {

// The operator accepts the modal dialog of that type as soon as it is up (a file dialog with the
// name typed in).
template <class Dialog> void acceptWhenShown(const QString &fileName = {})
{
    // The call only queues the work and returns. The timer fires inside the dialog's own event
    // loop, so this must come before the trigger that opens the dialog, with no event processing
    // between them; otherwise no modal widget is up and the assertion fails.
    QTimer::singleShot(0, [fileName] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if constexpr (std::is_same_v<Dialog, QFileDialog>)
            dialog->selectFile(fileName);
        // QFileDialog declares accept() protected, so the call goes through QDialog, where it is
        // public; being virtual, it still runs the dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
}

// The operator presses the progress window's stop button once it shows.
class StopWhenShown
{
public:
    explicit StopWhenShown(QWidget *preview)
    {
        // A zero interval fires on each pass of the event loop, so the poll also runs while the
        // print or file dialog is up and does nothing until a visible progress window is found.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [this, preview] {
            auto *progress = preview->findChild<QProgressDialog *>(QStringLiteral("printProgress"));
            if (!progress || !progress->isVisible())
                return;
            auto *stop = progress->findChild<QPushButton *>();
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->text(), QStringLiteral("停止"));
            op::click(stop);
            poll.stop();
        });
        poll.start();
    }

private:
    // The timeout handler captures this object; the connection ends with the timer, so the object
    // has to live until the triggered action returns.
    QTimer poll;
};

// Matches the whole text and gives null if no action has it, so the caller's text must be exactly
// the toolbar's.
QAction *toolbarAction(QWidget *preview, const char *text)
{
    for (QAction *action : preview->findChild<QToolBar *>()->actions())
        if (action->text() == QString::fromUtf8(text))
            return action;
    return nullptr;
}

class PreviewWindow : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        insertClasses(5);
        printClasses();
        ASSERT_EQ(shown.pageCount(), 2);
    }
    void TearDown() override
    {
        // The window goes first, while the database set up beneath it is still there.
        preview.reset();
        TestDatabase::TearDown();
    }

    // Numbering goes on from the classes already there, so a second call adds new names: after the
    // 5 of SetUp, insertClasses(20) adds 6 to 25 and 计算机25班 is the last.
    void insertClasses(int count)
    {
        for (int n = classes + 1; n <= classes + count; ++n)
            insert(QStringLiteral("class"),
                   {QStringLiteral("2025级"), QStringLiteral("计算机%1班").arg(n),
                    QStringLiteral("30%1").arg(n), QStringLiteral("3"), QStringLiteral("计算机应用"),
                    QStringLiteral("王老师"), QStringLiteral("无")});
        classes += count;
    }
    // May be called again after more rows are inserted: it captures a new document and replaces
    // the window, so pointers into the old preview must not be kept across a call.
    void printClasses()
    {
        reports::PreviewScope scope([this](const report::Document &document) { shown = document; });
        reports::printAll(reports::Report::Classes);
        preview =
            std::make_unique<report::PreviewDialog>(shown, reports::previewTexts(reports::Report::Classes));
        // StopWhenShown presses the button only on a visible progress window, so the window must
        // not be held back.
        preview->setProgressDelay(0);
        op::showActive(preview.get());
    }
    // Counts from 1 as the operator sees it, while currentPage() counts from 0.
    int shownPageNumber() const
    {
        return preview->findChild<QSpinBox *>(QStringLiteral("pageNumber"))->value();
    }

    int classes = 0;
    report::Document shown;
    std::unique_ptr<report::PreviewDialog> preview;
};

TEST_F(PreviewWindow, ShowsEveryPageUnderTheReportsCaption)
{
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("班级报表"));
    EXPECT_NE(preview->findChild<QLabel *>(), nullptr);
    EXPECT_EQ(preview->findChild<QLabel *>()->text(), QStringLiteral("共 2 页"));
    EXPECT_EQ(shownPageNumber(), 1);
    toolbarAction(preview.get(), "下一页")->trigger();
    EXPECT_EQ(shownPageNumber(), 2);
    EXPECT_EQ(preview->currentPage(), 1);
    // Past the last page the preview stays on it.
    toolbarAction(preview.get(), "下一页")->trigger();
    EXPECT_EQ(shownPageNumber(), 2);
    toolbarAction(preview.get(), "首页")->trigger();
    EXPECT_EQ(preview->currentPage(), 0);
    toolbarAction(preview.get(), "末页")->trigger();
    EXPECT_EQ(preview->currentPage(), 1);
    toolbarAction(preview.get(), "上一页")->trigger();
    EXPECT_EQ(shownPageNumber(), 1);
}

TEST_F(PreviewWindow, GoesToThePageNumberTyped)
{
    auto *number = preview->findChild<QSpinBox *>(QStringLiteral("pageNumber"));
    EXPECT_EQ(number->accessibleName(), QStringLiteral("页码"));
    // The operator selects the number shown and types another over it.
    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
    op::type(number, QStringLiteral("2"));
    // Enter commits the typed 2, which is index 1 for currentPage().
    op::pressEnter(number);
    EXPECT_EQ(preview->currentPage(), 1);
}

TEST_F(PreviewWindow, PrintsToThePrinterItWasGiven)
{
    // A printer whose output is a file stands in for the one the print dialog would choose.
    const QString path = dir() + QStringLiteral("/printed.pdf");
    const QString text = previewdesk::printToFile(*preview, path);
    // The first and the last class are both looked for, so a print that lost either end of the
    // report fails.
    EXPECT_TRUE(text.contains(QStringLiteral("计算机1班"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("计算机5班"))) << text.toStdString();
    EXPECT_EQ(previewdesk::pagesOfPdf(path), 2);
}

TEST_F(PreviewWindow, StoppedPrintingSaysHowManyPagesWentToThePrinter)
{
    // 25 classes make a report of more than four pages, so a stop at page 2 leaves pages unprinted
    // and class 25 can't be among those written.
    insertClasses(20);
    printClasses();
    ASSERT_GT(shown.pageCount(), 4);
    const QString path = dir() + QStringLiteral("/printed.pdf");
    preview->printer()->setOutputFileName(path);
    ScriptedMessages messages;
    // The progress window takes the stop while the second page is written.
    messages.expectWarning(QStringLiteral("已停止打印，只有前 2 页送往了打印机。"));
    acceptWhenShown<QPrintDialog>();
    StopWhenShown stop(preview.get());
    preview->printAction()->trigger();
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(previewdesk::pagesOfPdf(path), 2);
    EXPECT_FALSE(previewdesk::textOfPdf(path).contains(QStringLiteral("计算机25班")));
}

TEST_F(PreviewWindow, StoppedExportWritesNoFile)
{
    insertClasses(20);
    printClasses();
    const QString chosen = dir() + QStringLiteral("/班级.pdf");
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral("已停止导出，没有写入文件。"));
    acceptWhenShown<QFileDialog>(chosen);
    StopWhenShown stop(preview.get());
    // The file dialog is accepted first and the progress window stopped after it, both inside this
    // one call; the checks below run when it has returned.
    preview->exportAction()->trigger();
    EXPECT_TRUE(messages.allShown());
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

TEST_F(PreviewWindow, SavesThePdfUnderTheChosenNameWithItsSuffix)
{
    // No suffix is given here, and the file is read below as 班级.pdf, so the export has to add it.
    const QString chosen = dir() + QStringLiteral("/班级");
    QString dialogTitle;
    // The operator types the name into the save dialog and accepts it.
    QTimer::singleShot(0, [&] { dialogTitle = QApplication::activeModalWidget()->windowTitle(); });
    // Queued after the timer that reads the title, because accepting closes the dialog and leaves
    // no active modal widget to read from.
    acceptWhenShown<QFileDialog>(chosen);
    preview->exportAction()->trigger();
    EXPECT_EQ(preview->exportAction()->text(), QStringLiteral("导出PDF"));
    EXPECT_EQ(dialogTitle, QStringLiteral("导出PDF"));
    const QString text = previewdesk::textOfPdf(chosen + QStringLiteral(".pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("计算机3班"))) << text.toStdString();
}

} // namespace
