#pragma once

#include <QString>

#include <functional>

namespace report {
class PreviewDialog;
}

// The operator at a print preview that a command opens modally.
namespace previewdesk {

using Step = std::function<void(report::PreviewDialog &)>;

// Runs the command; once its preview is on screen, the step runs on it and the preview is closed.
// False when the command opened no preview.
bool whileOpen(const std::function<void()> &command, const Step &step = {});

// Prints from the preview to a PDF file, which stands in for the printer the print dialog would
// choose; the text printed.
QString printToFile(report::PreviewDialog &preview, const QString &path);
// "导出PDF" with the file's name typed into the save dialog; the text saved (empty when none was).
QString saveAsPdf(report::PreviewDialog &preview, const QString &path);

// The text of a PDF file, as pdftotext extracts it.
QString textOfPdf(const QString &path);
// The number of pages of a PDF file, as pdfinfo reads it; -1 when it reads none.
int pagesOfPdf(const QString &path);

} // namespace previewdesk
