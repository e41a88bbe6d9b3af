#pragma once

#include "journal/journal.h"

class QLabel;
class QPlainTextEdit;
class QWidget;

// The box under a journal grid that shows the current line whole, as both journal windows have it.
namespace journalview {

// The read-only box "Text2", a few lines tall.
QPlainTextEdit *detailsBox(QWidget *owner);
// "详细内容：" above the box, which it names.
QLabel *detailsCaption(QPlainTextEdit *box);
// The line's details (changetext.h), or nothing without a line.
void showLine(QPlainTextEdit *box, const journal::Line *line);

} // namespace journalview
