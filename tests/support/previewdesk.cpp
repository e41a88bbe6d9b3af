/*
 * Operates a modal print preview from within the call that opens it. Opening blocks until the
 * dialog closes, so the work on it is done by timers that fire in the dialog's own event loop. The
 * print and save functions use the same device for the second dialog they open, then read the
 * resulting PDF back with pdftotext.
 */
#include "tests/support/previewdesk.h"

#include "platform/report/preview.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>

namespace previewdesk {

bool whileOpen(const std::function<void()> &command, const Step &step)
{
    bool opened = false;
    QTimer watch;
    watch.setInterval(10);
    // Looks every 10 ms for a visible preview as the active modal widget. The watch stops before
    // the step runs, because dialogs opened by the step run event loops in which it would fire
    // again. Rejecting the preview ends its loop and lets command() return.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *shown = dynamic_cast<report::PreviewDialog *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        watch.stop();
        opened = true;
        if (step)
            step(*shown);
        shown->reject();
    });
    watch.start();
    command();
    // Needed when no preview came up, as the timer is then still running.
    watch.stop();
    return opened;
}

QString printToFile(report::PreviewDialog &preview, const QString &path)
{
    preview.printer()->setOutputFileName(path);
    // The operator takes the printer the print dialog offers.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
            static_cast<QDialog *>(dialog)->accept();
    });
    preview.printAction()->trigger();
    QCoreApplication::processEvents();
    return textOfPdf(path);
}

QString saveAsPdf(report::PreviewDialog &preview, const QString &path)
{
    // Queued before the trigger, which does not return while the save dialog is open.
    QTimer::singleShot(0, [path] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        }
    });
    preview.exportAction()->trigger();
    QCoreApplication::processEvents();
    return textOfPdf(path);
}

QString textOfPdf(const QString &path)
{
    QProcess pdftotext;
    // The "-" makes pdftotext write to standard output. A missing file or tool gives empty text,
    // not an error.
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

int pagesOfPdf(const QString &path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    pdfinfo.waitForFinished();
    // A line "Pages:   3" loses its six-character label, is trimmed to "3" and gives 3.
    for (const QString &line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace previewdesk
