#include "mainwindowshots.h"

#include "mdiform1.h"
#include "menucommands.h"
#include "module1.h"
#include "support/operator.h"

#include <QImage>
#include <QSet>

void MainWindowShots::SetUp()
{
    TestDatabase::SetUp();
    insert(QStringLiteral("use"),
           {QStringLiteral("张老师"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
    Module1::curuser = QStringLiteral("张老师");
}

void MainWindowShots::TearDown()
{
    if (main)
        main->close();
    op::settle();
    menucommands::clear();
    TestDatabase::TearDown();
}

MDIForm1 *MainWindowShots::openMain()
{
    main = new MDIForm1;
    main->resize(1100, 760);
    op::showActive(main);
    return main;
}

void MainWindowShots::expectPicture(const QString &path)
{
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_GT(image.width(), 100);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 3) << "looks blank: " << path.toStdString();
}
