#include "shell/databaserestore.h"

#include "core/backupcopy.h"
#include "core/databasecheck.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/partfile.h"
#include "platform/msgbox.h"
#include "shell/databasebackup.h"
#include "shell/mdiform1.h"
#include "shell/menucommands.h"
#include "shell/savefile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace databaserestore {

namespace {

const QString title = QStringLiteral("恢复数据库");

void warn(const QString &text)
{
    msg::msgbox(text, msg::Icon::Warning, msg::Buttons::Ok, title);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The login window again, as "重新登陆" opens it: whoever works on the restored data logs in to it.
void loginAgain()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<MDIForm1 *>(window)) {
            main->choose(QStringLiteral("denglu2"));
            return;
        }
}

// The folder the copy of the chosen file is made in: the database's, which the program writes anyway.
QString copyFolder()
{
    return QFileInfo(db::Database::shared().file()).absolutePath();
}

// What the question shows of a database: students, payments, the last payment's day, scores.
QStringList shownContents(const databasecheck::Backup &held)
{
    if (!held.usable)
        return QStringList(4, QStringLiteral("无法读出"));
    return {QStringLiteral("%1 人").arg(held.students), QStringLiteral("%1 条").arg(held.payments),
            held.lastPayment.isValid() ? held.lastPayment.toString(QStringLiteral("yyyy年M月d日"))
                                       : QStringLiteral("无"),
            QStringLiteral("%1 条").arg(held.scores)};
}

// The copy checked and brought to this version's schema, before anything of the current data
// changes. Empty when it is ready; otherwise why the file cannot be restored. backup tells what it holds.
QString makeReady(BackupCopy &copy, databasecheck::Backup &backup)
{
    if (!copy.error().isEmpty())
        return copy.error();
    backup = databasecheck::inspectBackup(copy.path());
    if (!backup.usable)
        return backup.reason;
    if (QString reason; !copy.upgrade(&reason))
        return QStringLiteral("文件无法升级到本程序的数据库版本：%1").arg(reason);
    return {};
}

// The current data kept as kept, the receipt numbers it gave out carried into the copy with the
// restore's journal line, and the copy put in its place in one step. False, told, when a step failed; the
// current data is unchanged then.
bool replaceWith(BackupCopy &copy, const QString &source, const databasecheck::Backup &backup,
                 const QString &kept)
{
    db::Database &database = db::Database::shared();
    QString reason;
    databasebackup::makeFolder(QFileInfo(kept).absolutePath());
    if (!database.backupTo(kept, &reason)) {
        warn(QStringLiteral("无法先把当前数据另存为 %1：%2\n数据库没有恢复。").arg(shown(kept), reason));
        return false;
    }
    const auto unchanged = [&reason] {
        warn(QStringLiteral("无法恢复数据库：%1\n当前数据没有改变。").arg(reason));
        return false;
    };
    if (!copy.carryReceiptNumbers(&reason) || !copy.recordRestore(source, backup, kept, &reason))
        return unchanged();
    // The copy is read whole by the engine's own connection.
    copy.close();
    return database.restoreFrom(copy.path(), &reason) || unchanged();
}

} // namespace

QFileDialog *openDialog(QWidget *parent)
{
    databasebackup::makeFolder(databasebackup::backupFolder());
    QFileDialog *dialog = savefile::openDialog(
        parent, title, databasebackup::backupFolder(),
        {QStringLiteral("数据库备份 (*.mdb)"), QStringLiteral("所有文件 (*)")}, QStringLiteral("恢复"));
    dialog->setObjectName(QStringLiteral("restoreDialog"));
    return dialog;
}

QString keptName()
{
    return QDir(databasebackup::defaultFolder())
        .filePath(QStringLiteral("xs_恢复前_") + Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                  QStringLiteral(".mdb"));
}

QString question(const QString &path, const databasecheck::Backup &backup,
                 const databasecheck::Backup &current, const QString &kept)
{
    // Each figure of the file beside the current data's, and the paths on lines of their own, so that
    // the box breaks no line in the middle of a figure.
    const QStringList inBackup = shownContents(backup);
    const QStringList inCurrent = shownContents(current);
    return QStringLiteral("用备份文件恢复数据库：\n%1\n\n"
                          "学生：备份 %2，当前 %3\n"
                          "交费记录：备份 %4，当前 %5\n"
                          "最后交费：备份 %6，当前 %7\n"
                          "成绩记录：备份 %8，当前 %9\n\n"
                          "恢复后当前数据将全部被备份替换，替换前先另存为：\n%10\n"
                          "所有打开的窗口将关闭，恢复后请重新登陆。\n"
                          "确定要恢复吗？")
        .arg(shown(path), inBackup[0], inCurrent[0], inBackup[1], inCurrent[1], inBackup[2], inCurrent[2],
             inBackup[3], inCurrent[3], shown(kept));
}

void removeLeftCopies()
{
    // A server keeps no file of ours.
    if (db::Database::shared().location().isServer())
        return;
    db::PartFile::removeStale(copyFolder());
    if (const QString keptFolder = QFileInfo(keptName()).absolutePath(); keptFolder != copyFolder())
        db::PartFile::removeStale(keptFolder);
}

void restoreDatabase(QWidget *parent)
{
    // A server's data is put back by its own tools, as it is backed up: told before any file is picked.
    if (const QString refusal = db::Database::shared().backupRefusal(); !refusal.isEmpty()) {
        warn(QStringLiteral("无法恢复数据库：%1\n当前数据没有改变。").arg(refusal));
        return;
    }
    const QString path = savefile::ask([parent] { return openDialog(parent); }, QString());
    if (path.isEmpty())
        return;
    databasebackup::backupFolder() = QFileInfo(path).absolutePath();
    db::Database &database = db::Database::shared();
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(database.file()).absoluteFilePath()) {
        warn(QStringLiteral("不能用数据库文件本身恢复：%1").arg(shown(path)));
        return;
    }
    // Everything is done on a copy of the file, read once: the file itself may change meanwhile.
    BackupCopy copy(path, copyFolder());
    databasecheck::Backup backup;
    if (const QString refusal = makeReady(copy, backup); !refusal.isEmpty()) {
        warn(QStringLiteral("不能从 %1 恢复：%2\n当前数据没有改变。").arg(shown(path), refusal));
        return;
    }
    const QString kept = keptName();
    if (msg::msgbox(question(path, backup, databasecheck::currentContents(), kept), msg::Icon::Warning,
                    msg::Buttons::OkCancelDefaultCancel, title) != msg::Answer::Ok ||
        !replaceWith(copy, path, backup, kept))
        return;
    msg::msgbox(QStringLiteral("数据库已从 %1 恢复，恢复前的数据另存在 %2。\n请重新登陆。")
                    .arg(shown(path), shown(kept)),
                msg::Icon::Information, msg::Buttons::Ok, title);
    loginAgain();
}

void defineCommands()
{
    menucommands::define(QStringLiteral("huifu"), [] { restoreDatabase(QApplication::activeWindow()); });
}

} // namespace databaserestore
