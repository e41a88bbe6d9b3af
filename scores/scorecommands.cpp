#include "scores/scorecommands.h"

#include "scores/frmleixing.h"
#include "shell/menucommands.h"

namespace scores {

void defineCommands()
{
    menucommands::define(QStringLiteral("leixing"), [] { ui::ScreenRegistry::open<Frmleixing>(); });
}

} // namespace scores
