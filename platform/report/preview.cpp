/*
 * Shows a document page by page in a dialog and sends it to a printer or a PDF file. PreviewDialog
 * holds the document and PageView paints the current page from it; the page actions and the number
 * box go through showPage, which keeps box and view in step. Resizing refits the page until
 * someone zooms. Printing and exporting take the same path: ask where to, run the optional step
 * that may replace the document, then write behind a progress window and tell of a stop or
 * failure.
 */
#include "platform/report/preview.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QSaveFile>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {

QString withPdfSuffix(const QString &path)
{
    // A name such as report becomes report.pdf, while report.v2 stays as it is, since any suffix
    // counts.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
}

// Whether a PDF can go under that name, told before the output step runs so that it takes nothing;
// whatever stands there now is left as it is.
bool canWrite(const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so opening and
    // cancelling tries the path without changing a PDF already there.
    QSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    file.cancelWriting();
    return opened;
}

constexpr double zoomStep = 1.25;
constexpr int paperShadow = 3; // pixels, right and below the paper

} // namespace

// One page of the document on grey, at the chosen zoom.
class PageView : public QWidget
{
public:
    explicit PageView(const Document &document) : document_(document)
    {
        setObjectName(QStringLiteral("page"));
        resizeToZoom();
    }

    int page() const { return page_; }
    void setPage(int index)
    {
        page_ = index;
        update();
    }
    void zoomBy(double factor)
    {
        // Ends the fitting for good: later resizes leave the zoom alone.
        fitted_ = false;
        zoom_ = qBound(minZoom, zoom_ * factor, maxZoom);
        resizeToZoom();
    }
    // Until the operator zooms, the whole page is shown in the room there is.
    void fitInto(QSize room)
    {
        // Paper without an area would make the sums below divide by zero.
        if (!fitted_ || document_.paperSize().isEmpty())
            return;
        const QSizeF paper = document_.paperSize() * logicalDpiX() / 72.0;
        const double border = 2 * margin + paperShadow;
        // The tighter side wins: A4 at 96 dpi is about 793 by 1123 pixels, so in a room of 900 by
        // 700 the height decides, (700 - 27) / 1123 = 0.6.
        zoom_ = qBound(
            minZoom, qMin((room.width() - border) / paper.width(), (room.height() - border) / paper.height()),
            maxZoom);
        resizeToZoom();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        if (document_.pageCount() == 0)
            return;
        const QRectF paper(QPointF(margin, margin), paperPixels());
        painter.fillRect(paper.translated(paperShadow, paperShadow), Qt::black);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        document_.paint(painter, page_, paper);
    }

private:
    static constexpr int margin = 12;
    static constexpr double minZoom = 0.25;
    static constexpr double maxZoom = 4.0;

    // At zoom 1 the paper is as large on screen as it is in the hand.
    QSizeF paperPixels() const { return document_.paperSize() * zoom_ * logicalDpiX() / 72.0; }
    void resizeToZoom()
    {
        setFixedSize((paperPixels() + QSizeF(2 * margin + paperShadow, 2 * margin + paperShadow)).toSize());
        update();
    }

    // Refers to the dialog's own document, so a document assigned there shows here at the next
    // paint without being handed over.
    const Document &document_;
    int page_ = 0;
    double zoom_ = 1.0;
    bool fitted_ = true;
};

PreviewDialog::PreviewDialog(Document document, PreviewTexts texts, QWidget *parent,
                             BeforeOutput beforeOutput)
    : QDialog(parent), document_(std::move(document)), texts_(std::move(texts)),
      beforeOutput_(std::move(beforeOutput))
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(texts_.title);
    document_.fitToPaper(printer_);
    // Coordinates then start at the paper's corner, as the layout's positions do: they already
    // include the margins.
    printer_.setFullPage(true);

    view_ = new PageView(document_);
    scroll_ = new QScrollArea;
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs the layout installed above, and comes before the scroll area is added so that the
    // toolbar sits on top.
    buildToolbar();
    layout->addWidget(scroll_);
    resize(900, 700);
    showPageCount();
    showPage(0);
}

void PreviewDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // maximumViewportSize gives the room as if no scroll bars were shown, so the fit does not
    // shift as they come and go.
    view_->fitInto(scroll_->maximumViewportSize());
}

int PreviewDialog::currentPage() const
{
    return view_->page();
}

void PreviewDialog::buildToolbar()
{
    auto *toolbar = new QToolBar;
    layout()->addWidget(toolbar);
    const auto pageAction = [&](const QString &text, QKeySequence::StandardKey key, auto target) {
        // The slot keeps its own copy of target and calls it at each trigger, so the last page is
        // worked out from the document held then.
        QAction *action = toolbar->addAction(text, this, [this, target] { showPage(target()); });
        action->setShortcut(key);
    };
    pageAction(texts_.firstPage, QKeySequence::MoveToStartOfDocument, [] { return 0; });
    pageAction(texts_.previousPage, QKeySequence::MoveToPreviousPage, [this] { return currentPage() - 1; });
    pageNumber_ = new QSpinBox;
    pageNumber_->setObjectName(QStringLiteral("pageNumber"));
    pageNumber_->setAccessibleName(texts_.pageNumber);
    // Typing 125 then goes to that page once, on Enter or when the box loses focus, not to 1 and
    // 12 on the way.
    pageNumber_->setKeyboardTracking(false);
    connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int number) { showPage(number - 1); });
    toolbar->addWidget(pageNumber_);
    pageCount_ = new QLabel;
    toolbar->addWidget(pageCount_);
    pageAction(texts_.nextPage, QKeySequence::MoveToNextPage, [this] { return currentPage() + 1; });
    pageAction(texts_.lastPage, QKeySequence::MoveToEndOfDocument,
               [this] { return document_.pageCount() - 1; });
    toolbar->addSeparator();
    toolbar->addAction(texts_.zoomIn, this, [this] { view_->zoomBy(zoomStep); })
        ->setShortcut(QKeySequence::ZoomIn);
    toolbar->addAction(texts_.zoomOut, this, [this] { view_->zoomBy(1 / zoomStep); })
        ->setShortcut(QKeySequence::ZoomOut);
    toolbar->addSeparator();
    printAction_ = toolbar->addAction(texts_.printAction, this, &PreviewDialog::askAndPrint);
    printAction_->setObjectName(QStringLiteral("print"));
    printAction_->setShortcut(QKeySequence::Print);
    exportAction_ = toolbar->addAction(texts_.exportAction, this, &PreviewDialog::askAndExport);
    exportAction_->setObjectName(QStringLiteral("exportPdf"));
}

void PreviewDialog::showPageCount()
{
    pageNumber_->setRange(1, qMax(1, document_.pageCount()));
    pageCount_->setText(texts_.pageCount.arg(document_.pageCount()));
}

void PreviewDialog::showPage(int index)
{
    // Going back from the first page asks for -1 and stays at 0; going on from the last page stays
    // there too. An empty document gives 0.
    const int shown = qBound(0, index, qMax(0, document_.pageCount() - 1));
    view_->setPage(shown);
    // Without this, setValue would emit valueChanged and call showPage again.
    const QSignalBlocker quiet(pageNumber_);
    pageNumber_->setValue(shown + 1);
}

Printed PreviewDialog::withProgress(const std::function<Printed(const Progress &)> &write, int *pagesDone)
{
    QProgressDialog progress(texts_.writing.arg(1).arg(document_.pageCount()), texts_.stop, 0,
                             document_.pageCount(), this);
    progress.setObjectName(QStringLiteral("printProgress"));
    progress.setWindowTitle(texts_.title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressDelay_);
    // Otherwise reaching the maximum would reset and hide the window while write may still be
    // finishing.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    *pagesDone = 0;
    const Printed printed = write([&](int done) {
        *pagesDone = done;
        // With 5 pages and 2 done the words name page 3 of 5; after the last page they stay at 5.
        progress.setLabelText(
            texts_.writing.arg(qMin(done + 1, document_.pageCount())).arg(document_.pageCount()));
        // On a modal dialog setValue also handles pending events, so a press on the stop button is
        // seen by the next line, whose false asks write to stop.
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    return printed;
}

bool PreviewDialog::readyForOutput()
{
    if (!beforeOutput_)
        return true;
    std::optional<Document> given = beforeOutput_();
    if (!given)
        return false;
    document_ = std::move(*given);
    // The range comes first, since the spin box clamps its value to it; showPage then brings the
    // page within the new count and repaints.
    showPageCount();
    showPage(currentPage());
    return true;
}

void PreviewDialog::askAndPrint()
{
    QPrintDialog dialog(&printer_, this);
    // The order matters: a cancelled dialog ends the test before readyForOutput runs, so a step
    // that uses up a number is not run for nothing.
    if (dialog.exec() != QDialog::Accepted || !readyForOutput())
        return;
    int pagesDone = 0;
    switch (withProgress([this](const Progress &progress) { return document_.printOn(printer_, progress); },
                         &pagesDone)) {
    case Printed::Whole:
        return;
    case Printed::Stopped:
        tell(texts_.printStopped.arg(pagesDone));
        return;
    case Printed::Failed:
        tell(texts_.printFailed);
        return;
    }
}

void PreviewDialog::askAndExport()
{
    // In the documents folder, as the grid exports: never the folder the program was started from.
    const QString chosen = QFileDialog::getSaveFileName(
        this, texts_.exportAction, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("PDF (*.pdf)"));
    if (chosen.isEmpty())
        return;
    // The suffix goes on first, so that the path tried is the one written.
    const QString path = withPdfSuffix(chosen);
    if (!canWrite(path)) {
        tell(texts_.exportFailed.arg(path));
        return;
    }
    if (!readyForOutput())
        return;
    int pagesDone = 0;
    switch (withProgress([&](const Progress &progress) { return exportPdf(document_, path, progress); },
                         &pagesDone)) {
    case Printed::Whole:
        return;
    case Printed::Stopped:
        tell(texts_.exportStopped);
        return;
    case Printed::Failed:
        tell(texts_.exportFailed.arg(path));
        return;
    }
}

void PreviewDialog::tell(const QString &message)
{
    msg::msgbox(message, msg::Icon::Warning, msg::Buttons::Ok, texts_.messageTitle);
}

void preview(const Document &document, QWidget *parent, const PreviewTexts &texts,
             const BeforeOutput &beforeOutput)
{
    // The dialog holds its own copy, so a document given out by beforeOutput does not replace the
    // caller's.
    PreviewDialog dialog(document, texts, parent, beforeOutput);
    dialog.exec();
}

} // namespace report
