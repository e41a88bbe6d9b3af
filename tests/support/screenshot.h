#pragma once

#include <QString>

class QWidget;

// Writes a PNG of the widget as it is drawn now, into the build folder's screenshots/ folder.
// Returns the file's path.
QString saveScreenshot(QWidget *widget, const QString &name);
