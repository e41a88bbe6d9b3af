#include "shell/databaserestore.h"

#include "core/databasecheck.h"
#include "core/schema.h"
#include "platform/clock.h"
#include "platform/db/database.h"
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

QString question(const QString &path, const databasecheck::Backup &backup, const QString &kept)
{
    const QString last = backup.lastPayment.isValid()
                             ? backup.lastPayment.toString(QStringLiteral("yyyy年M月d日"))
                             : QStringLiteral("无");
    return QStringLiteral("备份文件 %1 中有：\n"
                          "    学生 %2 人\n"
                          "    交费记录 %3 条（最后一次交费：%4）\n"
                          "    成绩记录 %5 条\n\n"
                          "恢复后当前数据库的全部数据将被它替换，当前数据先另存为 %6。\n"
                          "确定要恢复吗？")
        .arg(shown(path))
        .arg(backup.students)
        .arg(backup.payments)
        .arg(last)
        .arg(backup.scores)
        .arg(shown(kept));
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
    const databasecheck::Backup backup = databasecheck::inspectBackup(path);
    if (!backup.usable) {
        warn(QStringLiteral("不能从 %1 恢复：%2\n当前数据没有改变。").arg(shown(path), backup.reason));
        return;
    }
    const QString kept = keptName();
    if (msg::msgbox(question(path, backup, kept), msg::Icon::Information, msg::Buttons::OkCancel, title) !=
        msg::Answer::Ok)
        return;
    QString reason;
    databasebackup::makeFolder(databasebackup::defaultFolder());
    if (!database.backupTo(kept, &reason)) {
        warn(QStringLiteral("无法先把当前数据另存为 %1：%2\n数据库没有恢复。").arg(shown(kept), reason));
        return;
    }
    if (!database.restoreFrom(path, &reason)) {
        warn(QStringLiteral("无法恢复数据库：%1\n当前数据没有改变。").arg(reason));
        return;
    }
    // A backup made by an earlier version gets the tables added since.
    schema::upgrade(database);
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
