#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// "备份数据库…" under 系统管理: a consistent copy of xs.mdb taken while the program runs.
namespace databasebackup {

// "xs_备份_" with the date and time, so that copies sort in the order they were taken.
QString suggestedName();
// The save dialog, in the folder of xs.mdb the first time.
QFileDialog *saveDialog(QWidget *parent, const QString &suggested);
// The dialog, the copy, one message: where the copy is, or why it could not be written.
void backupDatabase(QWidget *parent);

// The menu command "beifen".
void defineCommands();

} // namespace databasebackup
