#include <QApplication>
#include <QLabel>

// The yardstick of the start: a bare Qt program that shows one window with a line of Chinese text.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("用户登录"));
    window.resize(360, 200);
    window.show();
    return app.exec();
}
