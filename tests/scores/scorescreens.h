#pragma once

#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"

#include <QString>

class Frmcj1;

// The main window of a logged-in super user with the class and score menus defined, in March 2008,
// over a small school: 2007级 计算机1班 (07001 张三, 07002 李四, 07003 王五) and 计算机2班 (07004 赵六),
// 2008级 会计1班 (08001 钱七); exam types 期中考试 and 月考; no scores.
class ScoreScreens : public MainWindowFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The semester the score browser preselects in March 2008.
    static const char *const term;

    // Score rows of one student in the order given: course, score.
    void addScores(const char *number, const char *type,
                   std::initializer_list<std::pair<const char *, double>> scores,
                   const char *semester = term);
    void moveStudent(const char *number, const char *className);

    Frmcj1 *openScoreBrowser();
    // The operator opens the box's list and picks the entry with this text.
    void choose(int box, const char *text);

    // The browser's grid, header row first, each row from column 1 up to its last non-empty cell;
    // rows after the last student are left out.
    Rows shownTable();
    // The cells shown in red, as "row,col".
    QStringList redCells();

    // Outside a test's own script any message fails the test instead of waiting for a click.
    ScriptedMessages noOtherMessage;
    Frmcj1 *scoreBrowser = nullptr;
};
