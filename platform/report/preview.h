#pragma once

#include "platform/report/document.h"

#include <QDialog>
#include <QPrinter>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;
class QWidget;

namespace report {

// The words the preview shows; the program gives them in its own language.
struct PreviewTexts
{
    QString title;        // the preview window's caption
    QString exportAction; // the toolbar action that writes a PDF, also the file dialog's caption
    QString exportFailed; // told when the PDF cannot be written; %1 is the file's path
    QString messageTitle; // the title of the boxes the preview shows
    QString printAction;  // the toolbar action that prints, after the print dialog
    QString printFailed;  // told when the printer cannot take the pages
    QString firstPage, previousPage, nextPage, lastPage, zoomIn, zoomOut;
    QString pageNumber;    // the box of the page on screen
    QString pageCount;     // beside it: %1 is the number of pages
    QString writing;       // the progress window's words: %1 the page being written, %2 the pages
    QString stop;          // its button
    QString exportStopped; // told when the operator stopped the PDF: no file was written
    QString printStopped;  // told when the operator stopped printing: %1 pages went to the printer
};

// What a document asks at the moment it is printed or saved as a PDF, never while it is only looked
// at: the document to give out then (a receipt takes its number), or none when it cannot be given
// out, and then nothing is printed or written (the step has told the operator why).
using BeforeOutput = std::function<std::optional<Document>()>;

class PageView;

// The print preview of a document: the operator pages through it, prints it (choosing the printer)
// or writes it to a PDF file from the toolbar. Only the page on screen is laid out, and printing
// writes one page after another behind a progress window that can stop it, so that a report of
// tens of thousands of pages is never held whole.
class PreviewDialog : public QDialog
{
public:
    PreviewDialog(Document document, PreviewTexts texts, QWidget *parent = nullptr,
                  BeforeOutput beforeOutput = {});

    QPrinter *printer() { return &printer_; }
    QAction *printAction() const { return printAction_; }
    QAction *exportAction() const { return exportAction_; }
    int currentPage() const; // from 0
    // What the pages show now: after an output, the document given out.
    const Document &document() const { return document_; }
    // How long a print or export runs before its progress window shows; half a second unless set.
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolbar();
    void showPageCount();
    void showPage(int index);
    void askAndPrint();
    void askAndExport();
    // Runs the step before an output and shows what it gave; false when nothing may go out.
    bool readyForOutput();
    // Runs write behind a progress window; what it answered.
    Printed withProgress(const std::function<Printed(const Progress &)> &write, int *pagesDone);
    void tell(const QString &message);

    Document document_;
    PreviewTexts texts_;
    BeforeOutput beforeOutput_;
    QPrinter printer_{QPrinter::HighResolution};
    PageView *view_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QSpinBox *pageNumber_ = nullptr;
    QLabel *pageCount_ = nullptr;
    QAction *printAction_ = nullptr;
    QAction *exportAction_ = nullptr;
    int progressDelay_ = 500;
};

// Shows the preview as a modal window and returns when the operator closes it.
void preview(const Document &document, QWidget *parent, const PreviewTexts &texts,
             const BeforeOutput &beforeOutput = {});

} // namespace report
