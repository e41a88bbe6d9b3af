#include "classcommands.h"

#include "formclass1.h"
#include "formclass2.h"
#include "formclass3.h"
#include "menucommands.h"
#include "module1.h"

namespace classes {

void defineCommands()
{
    menucommands::define(QStringLiteral("classbrowse"), [] { ui::ScreenRegistry::open<Formclass2>(); });
    menucommands::define(QStringLiteral("classapp"), [] {
        auto *setup = ui::ScreenRegistry::open<Formclass1>();
        Module1::classmodify = false;
        setup->classload();
        setup->bringToFront();
    });
    menucommands::define(QStringLiteral("classfind"),
                         [] { ui::ScreenRegistry::open<Formclass3>()->bringToFront(); });
}

} // namespace classes
