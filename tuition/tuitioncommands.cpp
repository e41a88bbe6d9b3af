#include "tuition/tuitioncommands.h"

#include "core/module1.h"
#include "shell/menucommands.h"
#include "tuition/frmxuefei1.h"
#include "tuition/frmxuefei2.h"
#include "tuition/frmxuefei3.h"

namespace tuition {

void defineCommands()
{
    menucommands::define(QStringLiteral("xuefeibrowse"), [] { ui::ScreenRegistry::open<Frmxuefei2>(); });
    menucommands::define(QStringLiteral("xuefeiadd"), [] {
        Module1::xuefeimodify = false;
        // A window open in modify mode is taken over as it stands: the lists it has stay.
        auto *setup = ui::ScreenRegistry::open<frmxuefei1>();
        setup->startAdding();
        setup->bringToFront();
    });
    menucommands::define(QStringLiteral("xuefeifind"),
                         [] { ui::ScreenRegistry::open<Frmxuefei3>()->makeTopMost(); });
}

} // namespace tuition
