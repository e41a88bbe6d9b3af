#include <QApplication>
#include <QLocale>

#include <gmock/gmock.h>

// Every test binary runs headless with a Chinese default locale, as the program does.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
