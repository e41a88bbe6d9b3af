#include "fees/feecommands.h"

#include "fees/frmjf4.h"
#include "shell/menucommands.h"

namespace fees {

void defineCommands()
{
    menucommands::define(QStringLiteral("jiaofeifind"),
                         [] { ui::ScreenRegistry::open<Frmjf4>()->bringToFront(); });
}

} // namespace fees
