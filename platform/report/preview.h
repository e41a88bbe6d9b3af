#pragma once

#include "platform/report/document.h"

#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QString>

#include <functional>
#include <optional>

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

// What a document asks at the moment it is printed or saved as a PDF, never while it is only looked
// at: the document to give out then (a receipt takes its number), or none when it cannot be given
// out, and then nothing is printed or written (the step has told the operator why).
using BeforeOutput = std::function<std::optional<Document>()>;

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
    PreviewDialog(Document document, PreviewTexts texts, QWidget *parent = nullptr,
                  BeforeOutput beforeOutput = {});

    QAction *exportAction() const { return exportAction_; }
    // What the pages show now: after an output, the document given out.
    const Document &document() const { return document_; }

private:
    void paint(QPrinter &target);
    void askAndExport();
    void tellExportFailed(const QString &path) const;
    // Runs the step before an output and shows what it gave; false when nothing may go out.
    bool readyForOutput();

    Document document_;
    PreviewTexts texts_;
    BeforeOutput beforeOutput_;
    QAction *exportAction_ = nullptr;
};

// Shows the preview as a modal window and returns when the operator closes it.
void preview(const Document &document, QWidget *parent, const PreviewTexts &texts,
             const BeforeOutput &beforeOutput = {});

} // namespace report
