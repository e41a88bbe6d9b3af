#include "shell/savefile.h"

#include <QFileDialog>

#include <memory>

namespace savefile {

namespace {

Chooser &chooser()
{
    static Chooser theChooser;
    return theChooser;
}

} // namespace

QFileDialog *saveDialog(QWidget *parent, const QString &title, const QString &path,
                        const QStringList &filters, const QString &suffix, const QString &accept)
{
    auto *dialog = new QFileDialog(parent, title, path);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(suffix);
    dialog->setLabelText(QFileDialog::Accept, accept);
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("文件名："));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("保存类型："));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("保存在："));
    return dialog;
}

QString ask(const std::function<QFileDialog *()> &makeDialog, const QString &suggested)
{
    if (chooser())
        return chooser()(suggested);
    const std::unique_ptr<QFileDialog> dialog(makeDialog());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

ChooserScope::ChooserScope(Chooser chooserNow) : previous_(std::move(chooser()))
{
    chooser() = std::move(chooserNow);
}

ChooserScope::~ChooserScope()
{
    chooser() = std::move(previous_);
}

} // namespace savefile
