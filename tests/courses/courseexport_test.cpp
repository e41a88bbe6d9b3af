/*
 * Opens the course catalogue from the main window, exports its grid through the context menu and
 * reads the workbook back. The commands have to be defined before one can be chosen.
 */
#include "courses/coursecommands.h"
#include "courses/frmjiben.h"
#include "shell/mdiform1.h"
#include "tests/support/maintenancefixture.h"
#include "tests/support/workbook.h"

#include <QDir>

namespace {

class CourseExport : public MaintenanceFixture
{
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        courses::defineCommands();
    }
};

TEST_F(CourseExport, CatalogueGridWithoutItsEmptyRows)
{
    // Stored in the opposite order to the one expected, 数学 before 语文, so the export must follow
    // the grid and not the order of insertion.
    insert(QStringLiteral("allkecheng"), {QStringLiteral("语文"), QStringLiteral("大学语文")});
    insert(QStringLiteral("allkecheng"), {QStringLiteral("数学"), QStringLiteral("高等数学")});
    main->choose(QStringLiteral("jibenkecheng"));
    frmjiben *window = ui::ScreenRegistry::find<frmjiben>();
    ASSERT_NE(window, nullptr);
    const QString path = QDir(dir()).filePath(QStringLiteral("课程.xlsx"));
    exportFromContextMenu(window->MSF1, path, 2);
    const Workbook book = readWorkbook(path);
    EXPECT_EQ(book.sheets, QStringList{window->windowTitle()});
    EXPECT_EQ(book.values,
              rowsOf({{"s:课程名称", "s:教材"}, {"s:数学", "s:高等数学"}, {"s:语文", "s:大学语文"}}));
}

} // namespace
