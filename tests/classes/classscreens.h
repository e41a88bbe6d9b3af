#pragma once

#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"

#include <QString>

class Formclass1;
class Formclass2;
class Formclass3;
class QTreeWidgetItem;

namespace ui {
class Grid;
class KeyedTree;
class Screen;
} // namespace ui

// The main window of a logged-in super user with the class menus defined, over a fresh database.
class ClassScreens : public MainWindowFixture
{
protected:
    void SetUp() override;

    // A class row in column order; the columns not given get plain values.
    void addClass(const char *grade, const char *name, const char *major = "计算机",
                  const char *room = "301");
    void addOperator(const QString &name, bool readonly, bool right2);
    void logInAs(const QString &name);

    Formclass2 *openBrowser();
    Formclass1 *openSetup();
    Formclass3 *openQuery();

    // The operator expands the tree and double-clicks the node with this text (a grade or a class).
    void doubleClickNode(const char *text);
    void doubleClickBesideTheNodes();
    void clickRow(int row);
    void clickButton(const char *key);
    void chooseMenuEntry(const char *key);

    // Data rows of the browser grid, columns 1 to 7, up to the first row without a grade.
    Rows shownRows();
    Rows classRows() { return rows(db::Query("select * from class order by rowid")); }

    // Outside a test's own script any message fails the test instead of waiting for a click.
    ScriptedMessages noOtherMessage;
    Formclass2 *browser = nullptr;
};
