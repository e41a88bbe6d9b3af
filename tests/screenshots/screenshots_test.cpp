/*
 * Takes pictures of the login window, the main window with each of its menus, and the windows for
 * adding a user and for the school's details. Apart from the login window, which stands alone, the
 * tests open the main window first and reach a screen by choosing its command key.
 */
#include "shell/frmdenlu.h"
#include "shell/frmxuexiao.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"
#include "users/frmuser1.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

// Renders every screen to a PNG under build/screenshots/ for a person to look at. The checks here
// only make sure a picture was written and is not blank.
namespace {

class Screenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        // Defined ahead of openMain, which the tests call themselves; the keys useradd and xuexiao
        // depend on these commands.
        users::defineCommands();
        schoolinfo::defineCommands();
    }
};

TEST_F(Screenshots, LoginWindow)
{
    auto *login = new Frmdenlu;
    op::showActive(login);
    op::type(login->Text1, QStringLiteral("admin"));
    op::type(login->Text2, QStringLiteral("secret"));
    expectPicture(saveScreenshot(login, QStringLiteral("Frmdenlu")));
    login->close();
}

TEST_F(Screenshots, MainWindowAndItsMenus)
{
    openMain();
    expectPicture(saveScreenshot(main, QStringLiteral("MDIForm1")));
    for (QAction *top : main->menuBar()->actions()) {
        QMenu *menu = top->menu();
        // popup returns at once, unlike exec, so the picture can be taken while the menu is open.
        // The menu's object name keeps the file names apart, and hiding it clears the way for the
        // next one.
        menu->popup(main->mapToGlobal(main->menuBar()->actionGeometry(top).bottomLeft()));
        expectPicture(saveScreenshot(menu, QStringLiteral("MDIForm1-menu-") + menu->objectName()));
        menu->hide();
    }
}

TEST_F(Screenshots, AddUserWindow)
{
    openMain();
    main->choose(QStringLiteral("useradd"));
    expectPicture(saveScreenshot(main, QStringLiteral("frmuser1")));
}

TEST_F(Screenshots, SchoolInfoWindow)
{
    openMain();
    main->choose(QStringLiteral("xuexiao"));
    expectPicture(saveScreenshot(main, QStringLiteral("Frmxuexiao")));
}

} // namespace
