/*
 * Copies the open database to a file the operator picks. backupDatabase() runs the whole course,
 * and each early exit comes before the copy is started. The folder is one static string, which the
 * restore also reads and sets through backupFolder(), so restoring from a folder makes the next
 * backup dialog open there.
 */
#include "shell/databasebackup.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/menucommands.h"
#include "shell/savefile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace databasebackup {

namespace {

const QString title = QStringLiteral("备份数据库");

} // namespace

QString defaultFolder()
{
    return QFileInfo(db::Database::shared().file()).absoluteDir().filePath(QStringLiteral("备份"));
}

void makeFolder(const QString &folder)
{
    // mkpath() also makes missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(folder);
}

QString &backupFolder()
{
    static QString folder;
    // Filled at the first call rather than at program start, because the default depends on the
    // database's file. Callers assign through the returned reference; the choice lasts as long as
    // the program runs.
    if (folder.isEmpty())
        folder = defaultFolder();
    return folder;
}

QString suggestedName()
{
    // The fields are zero-padded, so sorting by name is sorting by time: 9:05:07 becomes 090507,
    // ahead of 100000.
    return QStringLiteral("xs_备份_") + Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           QStringLiteral(".mdb");
}

QFileDialog *saveDialog(QWidget *parent, const QString &suggested)
{
    // The dialog opens in the folder only when it is there.
    makeFolder(backupFolder());
    QFileDialog *dialog = savefile::saveDialog(parent, title, QDir(backupFolder()).filePath(suggested),
                                               {QStringLiteral("数据库备份 (*.mdb)")}, QStringLiteral("mdb"),
                                               QStringLiteral("备份"));
    dialog->setObjectName(QStringLiteral("backupDialog"));
    return dialog;
}

void backupDatabase(QWidget *parent)
{
    // A server is backed up by its own tools: told before the operator picks a file for nothing.
    if (const QString refusal = db::Database::shared().backupRefusal(); !refusal.isEmpty()) {
        msg::msgbox(QStringLiteral("无法备份数据库：%1").arg(refusal), msg::Icon::Warning, msg::Buttons::Ok,
                    title);
        return;
    }
    const QString suggested = suggestedName();
    const QString path = savefile::ask([&] { return saveDialog(parent, suggested); }, suggested);
    // An empty path ends the backup without a message.
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(path);
    // Backing up xs.mdb onto itself would replace the data with a copy taken of it halfway.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(db::Database::shared().file()).absoluteFilePath()) {
        msg::msgbox(QStringLiteral("不能备份到数据库文件本身：%1").arg(shown), msg::Icon::Warning,
                    msg::Buttons::Ok, title);
        return;
    }
    // Remembered before the copy is tried, so after a failed backup the dialog opens in the same
    // folder again.
    backupFolder() = QFileInfo(path).absolutePath();
    QString reason;
    if (!db::Database::shared().backupTo(path, &reason)) {
        msg::msgbox(QStringLiteral("无法备份到 %1：%2").arg(shown, reason), msg::Icon::Warning,
                    msg::Buttons::Ok, title);
        return;
    }
    msg::msgbox(QStringLiteral("数据库已备份到 %1。").arg(shown), msg::Icon::Information, msg::Buttons::Ok,
                title);
}

void defineCommands()
{
    // The active window is looked up when the command runs, not when it is defined; it can be
    // null, and the dialog then has no parent.
    menucommands::define(QStringLiteral("beifen"), [] { backupDatabase(QApplication::activeWindow()); });
}

} // namespace databasebackup
