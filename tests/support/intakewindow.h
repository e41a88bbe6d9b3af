#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class IntakeScreen;

// What the operator does in an import window (导入学生, 导入班级) and what the grid shows.
namespace intakewindow {

// A file of these bytes in the folder, for the operator to choose.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes);

// The operator clicks 选择文件… and picks the file in the open dialog.
void chooseFile(IntakeScreen *window, const QString &path);

// Each shown row as "<sheet row> <status>".
QStringList statuses(const IntakeScreen *window);
// Column col of every shown row.
QStringList shownColumn(const IntakeScreen *window, int col);

// The operator clicks the caption of the grid's column col.
void clickCaption(IntakeScreen *window, int col);

} // namespace intakewindow
