#include "platform/ui/look.h"
#include "shell/application.h"

#include <gmock/gmock.h>

#include <cstdio>

// Every test binary runs headless, with the program's application object, fonts, translations and
// Chinese default locale.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    ui::installFonts();
    ui::useChineseLocale();
    ui::installChineseTranslations(app);
    ::testing::InitGoogleMock(&argc, argv);
    // The server copies of the tests (label server) need the server scripts/server-tests.sh starts.
    if (qEnvironmentVariableIsSet("QUORVANE_TEST_SERVER") && qEnvironmentVariableIsEmpty("PGHOST")) {
        std::puts("[  SKIPPED ] no PostgreSQL server: scripts/server-tests.sh runs these");
        return 0;
    }
    return RUN_ALL_TESTS();
}
