/*
 * Ties the menu command "caozuojilu" to opening the journal screen and bringing it to the front.
 */
#include "journalview/journalcommands.h"

#include "journalview/frmczjl.h"
#include "shell/menucommands.h"

namespace journalview {

void defineCommands()
{
    menucommands::define(QStringLiteral("caozuojilu"),
                         [] { ui::ScreenRegistry::open<Frmczjl>()->bringToFront(); });
}

} // namespace journalview
