/*
 * Binds the student menu commands to the windows they open. Flags shared through Module1 tell a
 * window its mode, so a command that sets one does so before opening the window.
 */
#include "students/studentcommands.h"

#include "core/module1.h"
#include "shell/menucommands.h"
#include "students/form1.h"
#include "students/form3.h"
#include "students/form4.h"
#include "students/frmchexiao.h"
#include "students/frmdaoru.h"

#include <QMdiArea>

namespace students {

namespace {

// False too for a null screen or one without a sub-window, so "add" can pass what find returns. It
// has to be asked before open, which may itself activate the window.
bool isActiveChild(const ui::Screen *screen)
{
    return screen && ui::ScreenRegistry::area() && screen->subWindow() &&
           ui::ScreenRegistry::area()->activeSubWindow() == screen->subWindow();
}

} // namespace

void defineCommands()
{
    menucommands::define(QStringLiteral("add"), [] {
        Module1::xjmodify = false;
        // A window that is already the active one is not activated again, so it would keep showing
        // the student it was changing.
        const bool wasActive = isActiveChild(ui::ScreenRegistry::find<Form1>());
        Form1 *registration = ui::ScreenRegistry::open<Form1>();
        if (wasActive)
            registration->load1();
        registration->bringToFront();
    });
    menucommands::define(QStringLiteral("liulan"), [] {
        // Cleared first, so that the browser starts on the tree's choice instead of deferring to a
        // query left open.
        Module1::xjquery = false;
        ui::ScreenRegistry::open<Form3>();
    });
    menucommands::define(QStringLiteral("claasfind"), [] {
        Form4 *query = ui::ScreenRegistry::open<Form4>();
        query->bringToFront();
        query->makeTopMost();
    });
    menucommands::define(QStringLiteral("daoru"), [] { ui::ScreenRegistry::open<Frmdaoru>(); });
    menucommands::define(QStringLiteral("chexiao"), [] { ui::ScreenRegistry::open<Frmchexiao>(); });
}

} // namespace students
