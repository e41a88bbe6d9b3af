#include "platform/ui/look.h"
#include "shell/application.h"

#include <gmock/gmock.h>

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
    return RUN_ALL_TESTS();
}
