/*
 * Builds the save and open file dialogs, obtains a path from the operator and writes a picture to
 * it. Paths are obtained in ask, which uses the installed Chooser if there is one and otherwise
 * runs the dialog its caller's function makes. An empty path stands for cancel throughout.
 */
#include "shell/savefile.h"

#include "platform/msgbox.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QStandardPaths>

#include <memory>

namespace savefile {

namespace {

// The one slot shared by ask and ChooserScope. It starts as an empty function, which means that a
// real dialog is shown.
Chooser &chooser()
{
    static Chooser theChooser;
    return theChooser;
}

} // namespace

namespace {

// Qt's own dialog, the same on every desktop and in the screenshots, in the program's words.
QFileDialog *fileDialog(QWidget *parent, const QString &title, const QString &path,
                        const QStringList &filters, const QString &accept, bool saving)
{
    auto *dialog = new QFileDialog(parent, title, path);
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(filters);
    dialog->setLabelText(QFileDialog::Accept, accept);
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("文件名："));
    dialog->setLabelText(QFileDialog::FileType,
                         saving ? QStringLiteral("保存类型：") : QStringLiteral("文件类型："));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    dialog->setLabelText(QFileDialog::LookIn,
                         saving ? QStringLiteral("保存在：") : QStringLiteral("查找范围："));
    return dialog;
}

} // namespace

QFileDialog *saveDialog(QWidget *parent, const QString &title, const QString &path,
                        const QStringList &filters, const QString &suffix, const QString &accept)
{
    QFileDialog *dialog = fileDialog(parent, title, path, filters, accept, true);
    // Added only to a name typed without a suffix: with "png", the name "chart" comes back as
    // "chart.png".
    dialog->setDefaultSuffix(suffix);
    return dialog;
}

QFileDialog *openDialog(QWidget *parent, const QString &title, const QString &folder,
                        const QStringList &filters, const QString &accept)
{
    return fileDialog(parent, title, folder, filters, accept, false);
}

QString ask(const std::function<QFileDialog *()> &makeDialog, const QString &suggested)
{
    // Tested before makeDialog is called, so no dialog is even constructed while a chooser is
    // installed.
    if (chooser())
        return chooser()(suggested);
    // The dialog is deleted on return here instead of living on as a child of its parent until
    // that closes.
    const std::unique_ptr<QFileDialog> dialog(makeDialog());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

// The chooser in force is moved out before the body installs the new one. Scopes may therefore
// nest, provided they end in reverse order, as local variables do.
ChooserScope::ChooserScope(Chooser chooserNow) : previous_(std::move(chooser()))
{
    chooser() = std::move(chooserNow);
}

ChooserScope::~ChooserScope()
{
    chooser() = std::move(previous_);
}

void savePicture(QWidget *parent, const QImage &picture, const QString &suggested)
{
    const QString title = QStringLiteral("导出图表");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = ask(
        [&] {
            return saveDialog(parent, title, QDir(folder).filePath(suggested),
                              {QStringLiteral("PNG 图片 (*.png)")}, QStringLiteral("png"),
                              QStringLiteral("导出"));
        },
        suggested);
    // A cancelled dialog stops at the first test, so nothing is written and no message appears;
    // the warning is only for a save that failed.
    if (!path.isEmpty() && !picture.save(path, "PNG"))
        msg::msgbox(QStringLiteral("无法写入文件 %1。").arg(QDir::toNativeSeparators(path)),
                    msg::Icon::Warning, msg::Buttons::Ok, title);
}

} // namespace savefile
