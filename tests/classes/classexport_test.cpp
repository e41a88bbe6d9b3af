/*
 * Exports the class browser's grid for one grade through its context menu and reads the workbook
 * back, expecting one sheet with the heading row and both class rows in grid order.
 */
#include "classes/formclass2.h"
#include "tests/classes/classscreens.h"
#include "tests/support/workbook.h"

#include <QDir>

namespace {

class ClassExport : public ClassScreens
{
};

TEST_F(ClassExport, BrowserGridGoesToTheWorkbookCellByCell)
{
    addClass("2023级", "计算机1班");
    // Major and room differ from the defaults of the first class, so swapped rows or columns would
    // show.
    addClass("2023级", "计算机2班", "会计", "302");
    openBrowser();
    doubleClickNode("2023级");
    const QString path = QDir(dir()).filePath(QStringLiteral("班级.xlsx"));
    exportFromContextMenu(browser->MSF1, path, 2);
    const Workbook book = readWorkbook(path);
    EXPECT_EQ(book.sheets, QStringList{QStringLiteral("浏览班级")});
    // The room and the length are quantities here; the grade's "级" keeps it text.
    EXPECT_EQ(book.values,
              rowsOf({{"s:年级", "s:班级", "s:教室", "s:年制", "s:专业", "s:班主任", "s:备注"},
                      {"s:2023级", "s:计算机1班", "n:301", "n:3", "s:计算机", "s:王老师", "s:无"},
                      {"s:2023级", "s:计算机2班", "n:302", "n:3", "s:会计", "s:王老师", "s:无"}}));
}

} // namespace
