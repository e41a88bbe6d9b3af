/*
 * Exports the browser's grid from its context menu to a workbook and reads it back to compare
 * sheet name, headings, cell types and values.
 */
#include "tests/support/workbook.h"
#include "tests/tuition/tuitionscreens.h"
#include "tuition/frmxuefei2.h"

#include <QDir>

namespace {

class TuitionExport : public TuitionScreens
{
};

TEST_F(TuitionExport, BrowserGridHasTheFeesAsNumbers)
{
    addSetting("2007", "计算机", "3年", first2007, 2500);
    addSetting("2008", "计算机", "3年", first2007, 2400.5);
    Frmxuefei2 *shown = openBrowser();
    const QString path = QDir(dir()).filePath(QStringLiteral("学费.xlsx"));
    exportFromContextMenu(shown->MSF1, path, 2);
    const Workbook book = readWorkbook(path);
    EXPECT_EQ(book.sheets, QStringList{QStringLiteral("学费浏览")});
    const QString term = QStringLiteral("s:") + QString::fromUtf8(first2007);
    // The prefix gives the cell type, n: for a number and s: for text. The grade is stored as text
    // but expected as a number, and 2400.5 must keep its fraction.
    EXPECT_EQ(book.values, (Rows{textsOf({"s:年级", "s:专业", "s:年制", "s:学期", "s:学费(元)"}),
                                 {QStringLiteral("n:2007"), QStringLiteral("s:计算机"),
                                  QStringLiteral("s:3年"), term, QStringLiteral("n:2500")},
                                 {QStringLiteral("n:2008"), QStringLiteral("s:计算机"),
                                  QStringLiteral("s:3年"), term, QStringLiteral("n:2400.5")}}));
}

} // namespace
