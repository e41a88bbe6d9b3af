#pragma once

#include <QStringList>

class QWidget;

// What an operator would find cut off in a window as it is drawn now, one line each, naming the
// control, its text and the pixels it needs and has:
// - a label, button, check box, group box title, list's shown text, column header or item of a
//   list or tree that is wider (or, wrapped, taller) than its control lets it be drawn;
// - a control that lies, wholly or in part, outside a widget it stands in, and so outside its window;
// - a window of the main window's work area that reaches outside that area;
// - a grid whose last columns lie behind its horizontal scroll bar while its window could widen to
//   show them within the work area (a grid whose columns are wider together than that may scroll).
// Only what is shown counts; the rows of a grid that lie below its visible part are not read.
QStringList clippedTexts(const QWidget *window);
