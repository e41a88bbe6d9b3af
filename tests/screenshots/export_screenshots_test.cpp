/*
 * Pictures the file dialog offered when the catalogue grid is exported. The catalogue is opened
 * first because the suggested file name is derived from its grid.
 */
#include "courses/coursecommands.h"
#include "courses/frmjiben.h"
#include "shell/gridexport.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

#include <QFile>
#include <QFileDialog>

namespace {

class ExportScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        insert(QStringLiteral("allkecheng"), {QStringLiteral("语文"), QStringLiteral("语文（基础模块）")});
        courses::defineCommands();
        openMain();
    }
};

TEST_F(ExportScreenshots, SaveDialogOfTheCatalogue)
{
    main->choose(QStringLiteral("jibenkecheng"));
    auto *catalogue = ui::ScreenRegistry::find<frmjiben>();
    ASSERT_NE(catalogue, nullptr);
    // A folder with an earlier export in it, the same on every machine.
    QFile earlier(QDir(dir()).filePath(QStringLiteral("学生档案_20240901_0830.xlsx")));
    // Opening for writing is enough to create the file; it stays empty, as only its name matters
    // in the dialog's list.
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    QFileDialog *dialog = gridexport::saveDialog(main, gridexport::suggestedName(catalogue->MSF1));
    dialog->setDirectory(dir());
    // Selected after the folder is set, so the name stands against the test's own folder.
    dialog->selectFile(gridexport::suggestedName(catalogue->MSF1));
    dialog->resize(720, 440);
    op::showActive(dialog);
    expectPicture(saveScreenshot(dialog, QStringLiteral("export_dialog")));
    // The dialog is deleted here, while the main window it was created with still exists.
    delete dialog;
}

} // namespace
