/*
 * Ties the menu keys of the score screens to callbacks that open them through the screen registry;
 * defining a command opens no screen yet.
 */
#include "scores/scorecommands.h"

#include "scores/form7.h"
#include "scores/frmcj1.h"
#include "scores/frmcj2.h"
#include "scores/frmcjtongji.h"
#include "scores/frmleixing.h"
#include "shell/menucommands.h"

#include <QPushButton>

namespace scores {

void defineCommands()
{
    // The callbacks capture nothing and ask the registry again whenever they run, so no screen
    // pointer is kept between two uses of a command.
    menucommands::define(QStringLiteral("cjadd"), [] { ui::ScreenRegistry::open<frmcj2>(); });
    menucommands::define(QStringLiteral("cjbrowse"), [] { ui::ScreenRegistry::open<Frmcj1>(); });
    menucommands::define(QStringLiteral("cjfind"), [] { ui::ScreenRegistry::open<Form7>()->bringToFront(); });
    menucommands::define(QStringLiteral("leixing"), [] { ui::ScreenRegistry::open<Frmleixing>(); });
    // The score browser's boxes choose the class, semester and exam type the sheet is of.
    menucommands::define(QStringLiteral("cjdan"),
                         [] { ui::ScreenRegistry::open<Frmcj1>()->Command3->click(); });
    menucommands::define(QStringLiteral("cjtongji"), [] { ui::ScreenRegistry::open<Frmcjtongji>(); });
}

} // namespace scores
