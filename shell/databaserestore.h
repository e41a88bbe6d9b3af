#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace databasecheck {
struct Backup;
}

// "恢复数据库…" under 系统管理: the data of a backup of ours put in place of the data of xs.mdb.
namespace databaserestore {

// The open dialog, in the folder of xs.mdb the first time.
QFileDialog *openDialog(QWidget *parent);
// The name the current data is kept under before it is replaced: "xs_恢复前_" with the date and time,
// beside xs.mdb.
QString keptName();
// The question that shows what the chosen file holds beside what the current data holds, and that
// the open windows will close.
QString question(const QString &path, const databasecheck::Backup &backup,
                 const databasecheck::Backup &current, const QString &kept);
// The dialog; the copy of the chosen file, its check and its upgrade; the question (Cancel by
// default); the copy of the current data; the replacement in one step and the login window again.
// A file that is no backup of ours, or one that cannot be brought to this version, is refused with
// its reason and nothing changes.
void restoreDatabase(QWidget *parent);
// Removes the copies a restore killed halfway left behind (the chosen file's, and the current data's
// being kept).
void removeLeftCopies();

// The menu command "huifu".
void defineCommands();

} // namespace databaserestore
