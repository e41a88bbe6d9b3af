/*
 * Ties two menu command names to callbacks that open the payment browser or the entry screen and
 * bring it to the front.
 */
#include "payments/paymentcommands.h"

#include "payments/frmjf1.h"
#include "payments/frmjf2.h"
#include "shell/menucommands.h"

namespace payments {

void defineCommands()
{
    menucommands::define(QStringLiteral("jiaofeibrowse"),
                         [] { ui::ScreenRegistry::open<frmjf2>()->bringToFront(); });
    menucommands::define(QStringLiteral("jiaofeiadd"),
                         [] { ui::ScreenRegistry::open<Frmjf1>()->bringToFront(); });
}

} // namespace payments
