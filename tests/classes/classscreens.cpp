/*
 * Drives the class windows as an operator would, for the fixtures derived from this one. SetUp
 * leaves an operator logged in and the main window open; the open functions then choose a menu
 * command and look the window up in the screen registry. openBrowser also keeps its window in
 * browser, which the tree, grid and toolbar helpers work on, so it has to run before them. Clicks
 * are sent as mouse events, while menu entries are triggered directly.
 */
#include "tests/classes/classscreens.h"

#include "classes/classcommands.h"
#include "classes/formclass1.h"
#include "classes/formclass2.h"
#include "classes/formclass3.h"
#include "core/module1.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtoolbar.h"
#include "platform/ui/keyedtree.h"
#include "shell/mdiform1.h"
#include "tests/support/operator.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

void ClassScreens::SetUp()
{
    MainWindowFixture::SetUp();
    // Of the flag columns just the third is set; addOperator leaves that one empty and fills the
    // fourth for readonly and the sixth for right2.
    insert(QStringLiteral("use"),
           {QStringLiteral("Admin"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
    logInAs(QStringLiteral("Admin"));
    // The open functions choose these commands by key, so they are defined before the main window
    // opens.
    classes::defineCommands();
    openMainWindow();
}

void ClassScreens::addClass(const char *grade, const char *name, const char *major, const char *room)
{
    insert(QStringLiteral("class"),
           {QString::fromUtf8(grade), QString::fromUtf8(name), QString::fromUtf8(room), QStringLiteral("3"),
            QString::fromUtf8(major), QStringLiteral("王老师"), QStringLiteral("无")});
}

void ClassScreens::addOperator(const QString &name, bool readonly, bool right2)
{
    const QString set = QStringLiteral("y");
    insert(QStringLiteral("use"),
           {name, QStringLiteral("x"), {}, readonly ? set : QString(), {}, right2 ? set : QString(), {}, {}});
}

void ClassScreens::logInAs(const QString &name)
{
    Module1::curuser = name;
}

Formclass2 *ClassScreens::openBrowser()
{
    main->choose(QStringLiteral("classbrowse"));
    browser = ui::ScreenRegistry::find<Formclass2>();
    return browser;
}

Formclass1 *ClassScreens::openSetup()
{
    main->choose(QStringLiteral("classapp"));
    return ui::ScreenRegistry::find<Formclass1>();
}

Formclass3 *ClassScreens::openQuery()
{
    main->choose(QStringLiteral("classfind"));
    return ui::ScreenRegistry::find<Formclass3>();
}

void ClassScreens::doubleClickNode(const char *text)
{
    ui::KeyedTree *tree = browser->TreeView1;
    // Nodes under a collapsed parent have no visible rectangle to click.
    tree->expandAll();
    const QList<QTreeWidgetItem *> found =
        tree->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
    // The text has to be unique among grades and classes. A failed assertion returns from this
    // helper alone, and the calling test goes on.
    ASSERT_EQ(found.size(), 1) << text;
    tree->scrollToItem(found.first());
    const QPoint place = tree->visualItemRect(found.first()).center();
    // A double-click of an item view needs the press of a first click on the same place.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place);
}

void ClassScreens::doubleClickBesideTheNodes()
{
    QWidget *viewport = browser->TreeView1->viewport();
    // Five pixels above the lower edge, which is empty as long as the nodes do not fill the view.
    const QPoint place(viewport->width() / 2, viewport->height() - 5);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, place);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, place);
}

void ClassScreens::clickRow(int row)
{
    ui::Grid *grid = browser->MSF1;
    // The cell rectangle is in the grid's coordinates, but the viewport receives the click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, grid->cellRect(row, 1).center()));
}

void ClassScreens::clickButton(const char *key)
{
    QTest::mouseClick(browser->Toolbar1->button(QString::fromLatin1(key)), Qt::LeftButton);
}

void ClassScreens::chooseMenuEntry(const char *key)
{
    browser->Toolbar1->menuEntry(QString::fromLatin1(key))->trigger();
}

Rows ClassScreens::shownRows()
{
    Rows shown;
    const ui::Grid *grid = browser->MSF1;
    for (int row = 1; row < grid->rows() && !grid->text(row, 1).isEmpty(); ++row) {
        QStringList cells;
        for (int col = 1; col <= 7; ++col)
            cells << grid->text(row, col);
        shown << cells;
    }
    return shown;
}
