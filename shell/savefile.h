#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QImage;
class QWidget;

// The file dialogs of the program's commands (export, backup, restore): shown modally, the file chosen or
// none. Tests answer them through a ChooserScope instead of a dialog.
namespace savefile {

// A save dialog of Qt's own (the same on every desktop, and in the screenshots) with the path
// suggested, the name filters, the suffix a name without one gets, and its button saying accept.
QFileDialog *saveDialog(QWidget *parent, const QString &title, const QString &path,
                        const QStringList &filters, const QString &suffix, const QString &accept);

// An open dialog of the same kind for a file that is there.
QFileDialog *openDialog(QWidget *parent, const QString &title, const QString &folder,
                        const QStringList &filters, const QString &accept);

// Makes the dialog, shows it and answers the chosen file; empty when the operator cancels.
QString ask(const std::function<QFileDialog *()> &makeDialog, const QString &suggested);

// "导出图表": asks where to save the picture as a PNG (suggested in the documents folder), writes it
// there and tells when it could not be written.
void savePicture(QWidget *parent, const QImage &picture, const QString &suggested);

// Tests answer the dialog: the chosen path, or empty for cancel.
using Chooser = std::function<QString(const QString &suggested)>;
class ChooserScope
{
public:
    explicit ChooserScope(Chooser chooser);
    ~ChooserScope();
    ChooserScope(const ChooserScope &) = delete;
    ChooserScope &operator=(const ChooserScope &) = delete;

private:
    Chooser previous_;
};

} // namespace savefile
