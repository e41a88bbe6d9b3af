/*
 * Registers three menu commands by name; a command creates nothing until it is run, when it opens
 * its screen through the screen registry and brings it to the front.
 */
#include "fees/feecommands.h"

#include "fees/frmjf4.h"
#include "fees/frmjfribao.h"
#include "fees/frmjftongji.h"
#include "shell/menucommands.h"

namespace fees {

void defineCommands()
{
    menucommands::define(QStringLiteral("jiaofeifind"),
                         [] { ui::ScreenRegistry::open<Frmjf4>()->bringToFront(); });
    menucommands::define(QStringLiteral("jiaofeiribao"),
                         [] { ui::ScreenRegistry::open<Frmjfribao>()->bringToFront(); });
    menucommands::define(QStringLiteral("jiaofeitongji"),
                         [] { ui::ScreenRegistry::open<Frmjftongji>()->bringToFront(); });
}

} // namespace fees
