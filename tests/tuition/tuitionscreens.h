#pragma once

#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"

#include <QString>

class Frmxuefei2;
class Frmxuefei3;
class frmxuefei1;

namespace ui {
class ChoiceBox;
class Screen;
} // namespace ui

// The semesters of the school year 2007---2008 and the next, as the settings store them.
inline const char *const first2007 = "2007---2008年度第一学期";
inline const char *const second2007 = "2007---2008年度第二学期";
inline const char *const first2008 = "2008---2009年度第一学期";

// The main window of a logged-in super user with the tuition menus, on 10 March 2008, over a
// school of five classes: 2007 计算机 3年 twice (students 07001, 07002), and one class each of
// 2007 计算机 2年 (07003), 2008 计算机 3年 (08001) and 2007 会计 3年 (07004).
class TuitionScreens : public MainWindowFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    void addSetting(const char *grade, const char *major, const char *length, const char *semester,
                    double fee);
    void addPayment(const char *student, const char *semester);
    void addOperator(const QString &name, bool readonly, bool right3);

    frmxuefei1 *openSetupForAdding();
    Frmxuefei2 *openBrowser();
    Frmxuefei3 *openQuery();

    // The operator opens the box's list and picks the entry with this text.
    static void pick(ui::ChoiceBox *box, const char *text);
    static void pick(ui::ChoiceBox *box, const QString &text);
    void clickRow(int row);
    void clickButton(const char *key);
    void chooseMenuEntry(const char *key);

    // Data rows of the browser grid, columns 1 to 5, up to the first row without a grade.
    Rows shownRows();
    Rows settings() { return rows(db::Query("select * from xuefei order by rowid")); }
    Rows payments() { return rows(db::Query("select 学号, 学期 from jf order by rowid")); }
    ui::Screen *activeScreen() const;

    // Outside a test's own script any message fails the test instead of waiting for a click.
    ScriptedMessages noOtherMessage;
    Frmxuefei2 *browser = nullptr;
};
