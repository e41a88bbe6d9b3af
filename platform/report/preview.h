#pragma once

#include "platform/report/document.h"

#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QString>

class QAction;
class QWidget;

namespace report {

// The words the preview shows; the program gives them in its own language.
struct PreviewTexts
{
    QString title;        // the preview window's caption
    QString exportAction; // the toolbar action that writes a PDF, also the file dialog's caption
    QString exportFailed; // told when the PDF cannot be written; %1 is the file's path
    QString messageTitle; // the title of the box that tells it
};

// The printer a preview works with; a base of its own so that it exists before the dialog does.
struct PreviewPrinter
{
    QPrinter highResolution{QPrinter::HighResolution};
};

// The print preview of a document: the operator pages through it, prints it (choosing the printer)
// or writes it to a PDF file from the toolbar.
class PreviewDialog : private PreviewPrinter, public QPrintPreviewDialog
{
public:
    PreviewDialog(Document document, PreviewTexts texts, QWidget *parent = nullptr);

    QAction *exportAction() const { return exportAction_; }

private:
    void askAndExport();

    Document document_;
    PreviewTexts texts_;
    QAction *exportAction_ = nullptr;
};

// Shows the preview as a modal window and returns when the operator closes it.
void preview(const Document &document, QWidget *parent, const PreviewTexts &texts);

} // namespace report
