/*
 * Exports a filtered score browser to a workbook and reads the file back to check cell types,
 * values and colours.
 */
#include "scores/frmcj1.h"
#include "tests/scores/scorescreens.h"
#include "tests/support/workbook.h"

#include <QDir>

namespace {

// The order matters: choose() uses these values as indexes into the browser's Combo1.
enum Box { Grade, ClassName, Semester, Type };

class ScoreExport : public ScoreScreens
{
};

TEST_F(ScoreExport, ScoresAreNumbersAndTheFailingOnesRed)
{
    // Entered first but expected second, so the sheet does not follow the order of entry.
    addScores("07002", "期中考试", {{"语文", 55}, {"数学", 80.5}});
    addScores("07001", "期中考试", {{"语文", 70}, {"数学", 80}});
    openScoreBrowser();
    choose(Grade, "2007级");
    choose(ClassName, "计算机1班");
    const QString path = QDir(dir()).filePath(QStringLiteral("成绩.xlsx"));
    exportFromContextMenu(scoreBrowser->MSF1, path, 2);
    const Workbook book = readWorkbook(path);
    EXPECT_EQ(book.sheets, QStringList{QStringLiteral("成绩浏览")});
    const QString semester = QStringLiteral("s:") + QString::fromUtf8(ScoreScreens::term);
    // In the expected cells s: marks text and n: a number. Student numbers stay text, which keeps
    // the leading zero of 07001.
    EXPECT_EQ(book.values.value(0),
              textsOf({"s:学号", "s:姓名", "s:学期", "s:类型", "s:语文", "s:数学", "s:总分", "s:平均分"}));
    EXPECT_EQ(book.values.value(1),
              QStringList({QStringLiteral("s:07001"), QStringLiteral("s:张三"), semester,
                           QStringLiteral("s:期中考试"), QStringLiteral("n:70"), QStringLiteral("n:80"),
                           QStringLiteral("n:150"), QStringLiteral("n:75")}));
    // 55 + 80.5 = 135.5, and half of that is 67.75, exported as 67.8.
    EXPECT_EQ(book.values.value(2),
              QStringList({QStringLiteral("s:07002"), QStringLiteral("s:李四"), semester,
                           QStringLiteral("s:期中考试"), QStringLiteral("n:55"), QStringLiteral("n:80.5"),
                           QStringLiteral("n:135.5"), QStringLiteral("n:67.8")}));
    EXPECT_EQ(book.values.size(), 3);
    // Only the 55 is red.
    EXPECT_EQ(book.colors.value(2), textsOf({"", "", "", "", "FFFF0000", "", "", ""}));
}

} // namespace
