/*
 * Opens the main window for a test, tells which child screen is active or in front, and takes
 * everything down before the database goes.
 */
#include "tests/support/mainwindowfixture.h"

#include "platform/ui/screen.h"
#include "shell/mdiform1.h"
#include "shell/menucommands.h"
#include "tests/support/operator.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void MainWindowFixture::TearDown()
{
    // The child windows first, so that what a test left typed in them asks no question.
    if (main) {
        main->area()->closeAllSubWindows();
        main->close();
    }
    op::settle();
    menucommands::clear();
    TestDatabase::TearDown();
}

MDIForm1 *MainWindowFixture::openMainWindow(QSize size)
{
    main = new MDIForm1;
    // The default QSize is invalid, which leaves the window at its own size.
    if (size.isValid())
        main->resize(size);
    op::showActive(main);
    return main;
}

void MainWindowFixture::bringAnotherChildForward()
{
    // A plain QWidget is no ui::Screen, so activeScreen returns null while this child is active.
    QMdiSubWindow *other = main->area()->addSubWindow(new QWidget);
    other->show();
    main->area()->setActiveSubWindow(other);
}

ui::Screen *MainWindowFixture::activeScreen() const
{
    QMdiSubWindow *window = main->area()->activeSubWindow();
    return window ? qobject_cast<ui::Screen *>(window->widget()) : nullptr;
}

ui::Screen *MainWindowFixture::frontScreen() const
{
    op::settle();
    const QList<QMdiSubWindow *> stacked = main->area()->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the topmost window last, hence the reverse walk. The first visible one
    // decides, even if it holds no screen and the result is null.
    for (auto window = stacked.rbegin(); window != stacked.rend(); ++window)
        if ((*window)->isVisible())
            return qobject_cast<ui::Screen *>((*window)->widget());
    return nullptr;
}
