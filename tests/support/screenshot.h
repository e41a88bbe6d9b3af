#pragma once

#include <QString>

class QWidget;

namespace report {
class Document;
}

// Writes a PNG of the widget as it is drawn now, into the build folder's screenshots/ folder, and
// checks that nothing in it is cut off (clippedTexts). Returns the file's path.
QString saveScreenshot(QWidget *widget, const QString &name);

// Writes a PNG of every page of a printed document, name-page1.png and on, at about the size a page
// has on a desktop screen, and checks that each page has something printed on it.
void savePages(const report::Document &document, const QString &name);
