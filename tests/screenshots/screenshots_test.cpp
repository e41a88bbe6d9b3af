#include "frmdenlu.h"
#include "frmuser1.h"
#include "mdiform1.h"
#include "menucommands.h"
#include "module1.h"
#include "support/operator.h"
#include "support/screenshot.h"
#include "support/testdatabase.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>

// Renders every screen to a PNG under build/screenshots/ for a person to look at. The checks here
// only make sure a picture was written and is not blank.
namespace {

void expectPicture(const QString &path)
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

class Screenshots : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        insert(QStringLiteral("use"), {QStringLiteral("张老师"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
        Module1::curuser = QStringLiteral("张老师");
        users::defineCommands();
    }
    void TearDown() override
    {
        if (main)
            main->close();
        op::settle();
        menucommands::clear();
        TestDatabase::TearDown();
    }
    MDIForm1 *openMain()
    {
        main = new MDIForm1;
        main->resize(1100, 760);
        op::showActive(main);
        return main;
    }
    QPointer<MDIForm1> main;
};

TEST_F(Screenshots, LoginWindow)
{
    auto *login = new Frmdenlu;
    op::showActive(login);
    op::type(login->Text1, QStringLiteral("admin"));
    op::type(login->Text2, QStringLiteral("secret"));
    expectPicture(saveScreenshot(login, QStringLiteral("Frmdenlu")));
    login->close();
}

TEST_F(Screenshots, MainWindowAndItsMenus)
{
    openMain();
    expectPicture(saveScreenshot(main, QStringLiteral("MDIForm1")));
    for (QAction *top : main->menuBar()->actions()) {
        QMenu *menu = top->menu();
        menu->popup(main->mapToGlobal(main->menuBar()->actionGeometry(top).bottomLeft()));
        expectPicture(saveScreenshot(menu, QStringLiteral("MDIForm1-menu-") + menu->objectName()));
        menu->hide();
    }
}

TEST_F(Screenshots, AddUserWindow)
{
    openMain();
    main->choose(QStringLiteral("useradd"));
    expectPicture(saveScreenshot(main, QStringLiteral("frmuser1")));
}

} // namespace
