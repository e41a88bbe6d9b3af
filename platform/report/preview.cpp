#include "platform/report/preview.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QToolBar>

namespace report {

namespace {

QString withPdfSuffix(const QString &path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
}

// The preview draws its pages by recording pictures of them; any other engine is a printer's or a
// file's, and what it paints goes out.
bool isPreviewDrawing(QPrinter &target)
{
    return target.paintEngine() && target.paintEngine()->type() == QPaintEngine::Picture;
}

bool canWrite(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

PreviewDialog::PreviewDialog(Document document, PreviewTexts texts, QWidget *parent,
                             BeforeOutput beforeOutput)
    : QPrintPreviewDialog(&highResolution, parent), document_(std::move(document)), texts_(std::move(texts)),
      beforeOutput_(std::move(beforeOutput))
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(texts_.title);
    document_.fitToPaper(highResolution);
    highResolution.setFullPage(true);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) { paint(*target); });

    auto *toolbar = findChild<QToolBar *>();
    toolbar->addSeparator();
    exportAction_ = toolbar->addAction(texts_.exportAction);
    exportAction_->setObjectName(QStringLiteral("exportPdf"));
    connect(exportAction_, &QAction::triggered, this, &PreviewDialog::askAndExport);
}

void PreviewDialog::paint(QPrinter &target)
{
    if (!isPreviewDrawing(target) && !readyForOutput())
        return;
    document_.printOn(target);
}

bool PreviewDialog::readyForOutput()
{
    if (!beforeOutput_)
        return true;
    std::optional<Document> given = beforeOutput_();
    if (!given)
        return false;
    document_ = std::move(*given);
    // Redrawn once this output is done: the pages show what went out.
    QMetaObject::invokeMethod(findChild<QPrintPreviewWidget *>(), &QPrintPreviewWidget::updatePreview,
                              Qt::QueuedConnection);
    return true;
}

void PreviewDialog::askAndExport()
{
    // In the documents folder, as the grid exports: never the folder the program was started from.
    const QString chosen = QFileDialog::getSaveFileName(
        this, texts_.exportAction, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("PDF (*.pdf)"));
    if (chosen.isEmpty())
        return;
    const QString path = withPdfSuffix(chosen);
    // A file that cannot be written is told before the output step runs, so that it takes nothing.
    if (!canWrite(path)) {
        tellExportFailed(path);
        return;
    }
    if (!readyForOutput()) {
        QFile::remove(path);
        return;
    }
    if (!exportPdf(document_, path))
        tellExportFailed(path);
}

void PreviewDialog::tellExportFailed(const QString &path) const
{
    msg::msgbox(texts_.exportFailed.arg(path), msg::Icon::Warning, msg::Buttons::Ok, texts_.messageTitle);
}

void preview(const Document &document, QWidget *parent, const PreviewTexts &texts,
             const BeforeOutput &beforeOutput)
{
    PreviewDialog dialog(document, texts, parent, beforeOutput);
    dialog.exec();
}

} // namespace report
