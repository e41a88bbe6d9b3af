#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// "备份数据库…" under 系统管理: a consistent copy of xs.mdb taken while the program runs.
namespace databasebackup {

// Where backups and the copy kept before a restore go unless the operator picks another folder:
// 备份 in the folder of xs.mdb, out of the way of the database file itself. Not made here: whoever
// writes or browses there makes it (makeFolder).
QString defaultFolder();
// Makes the folder when it is not there; one that cannot be made is told when a file is written there.
void makeFolder(const QString &folder);

// The folder a backup was last written to or restored from; the default folder at first.
QString &backupFolder();

// "xs_备份_" with the date and time, so that copies sort in the order they were taken.
QString suggestedName();
// The save dialog, in the default folder the first time.
QFileDialog *saveDialog(QWidget *parent, const QString &suggested);
// The dialog, the copy, one message: where the copy is, or why it could not be written.
void backupDatabase(QWidget *parent);

// The menu command "beifen".
void defineCommands();

} // namespace databasebackup
