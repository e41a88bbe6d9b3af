/*
 * Binds four menu command names to lambdas that open the class windows through the screen registry
 * when a command runs, not when it is defined.
 */
#include "classes/classcommands.h"

#include "classes/formclass1.h"
#include "classes/formclass2.h"
#include "classes/formclass3.h"
#include "classes/frmclassdaoru.h"
#include "core/module1.h"
#include "shell/menucommands.h"

namespace classes {

void defineCommands()
{
    menucommands::define(QStringLiteral("classbrowse"), [] { ui::ScreenRegistry::open<Formclass2>(); });
    menucommands::define(QStringLiteral("classapp"), [] {
        auto *setup = ui::ScreenRegistry::open<Formclass1>();
        // The flag is global: reset before classload, or a true set elsewhere would still stand
        // during the load.
        Module1::classmodify = false;
        setup->classload();
        setup->bringToFront();
    });
    menucommands::define(QStringLiteral("classfind"),
                         [] { ui::ScreenRegistry::open<Formclass3>()->bringToFront(); });
    menucommands::define(QStringLiteral("classdaoru"), [] { ui::ScreenRegistry::open<Frmclassdaoru>(); });
}

} // namespace classes
