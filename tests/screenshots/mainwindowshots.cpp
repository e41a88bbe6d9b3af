/*
 * Shared base of the screenshot tests: adds an operator, makes it the current user and opens the
 * main window at a fixed size.
 */
#include "tests/screenshots/mainwindowshots.h"

#include "core/module1.h"
#include "shell/mdiform1.h"

#include <QImage>
#include <QSet>

void MainWindowShots::SetUp()
{
    MainWindowFixture::SetUp();
    insert(QStringLiteral("use"),
           {QStringLiteral("张老师"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
    Module1::curuser = QStringLiteral("张老师");
}

MDIForm1 *MainWindowShots::openMain()
{
    return openMainWindow(QSize(1366, 768));
}

void MainWindowShots::expectPicture(const QString &path)
{
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_GT(image.width(), 100);
    // Samples every third pixel both ways; a picture with three colours or fewer counts as blank.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 3) << "looks blank: " << path.toStdString();
}
