#include "platform/report/preview.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QToolBar>

namespace report {

namespace {

QString withPdfSuffix(const QString &path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
}

} // namespace

PreviewDialog::PreviewDialog(Document document, PreviewTexts texts, QWidget *parent)
    : QPrintPreviewDialog(&highResolution, parent), document_(std::move(document)), texts_(std::move(texts))
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(texts_.title);
    document_.fitToPaper(highResolution);
    highResolution.setFullPage(true);
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { document_.printOn(*target); });

    auto *toolbar = findChild<QToolBar *>();
    toolbar->addSeparator();
    exportAction_ = toolbar->addAction(texts_.exportAction);
    exportAction_->setObjectName(QStringLiteral("exportPdf"));
    connect(exportAction_, &QAction::triggered, this, &PreviewDialog::askAndExport);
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
    if (!exportPdf(document_, path))
        msg::msgbox(texts_.exportFailed.arg(path), msg::Icon::Warning, msg::Buttons::Ok, texts_.messageTitle);
}

void preview(const Document &document, QWidget *parent, const PreviewTexts &texts)
{
    PreviewDialog dialog(document, texts, parent);
    dialog.exec();
}

} // namespace report
