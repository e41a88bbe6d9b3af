#include "platform/ui/screen.h"

#include <QCloseEvent>

namespace ui {

namespace {

QPointer<QMdiArea> &currentArea()
{
    static QPointer<QMdiArea> area;
    return area;
}

std::map<std::type_index, QPointer<Screen>> &openScreens()
{
    static std::map<std::type_index, QPointer<Screen>> screens;
    return screens;
}

// The child window whose activation was told last.
QPointer<QMdiSubWindow> &lastActive()
{
    static QPointer<QMdiSubWindow> window;
    return window;
}

} // namespace

QMdiSubWindow *Screen::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

bool Screen::isActiveChild() const
{
    QMdiSubWindow *window = subWindow();
    return window && window->mdiArea() && window->mdiArea()->activeSubWindow() == window;
}

void Screen::closeWindow()
{
    if (QMdiSubWindow *window = subWindow())
        window->close();
    else
        close();
}

void Screen::bringToFront()
{
    QMdiSubWindow *window = subWindow();
    if (!window)
        return;
    window->show();
    window->raise();
    if (QMdiArea *area = window->mdiArea())
        area->setActiveSubWindow(window);
}

void Screen::makeTopMost()
{
    QMdiSubWindow *window = subWindow();
    if (!window)
        return;
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->setGeometry(geometry);
    bringToFront();
}

void Screen::hideWindow()
{
    if (QMdiSubWindow *window = subWindow())
        window->hide();
    else
        hide();
}

void Screen::closeEvent(QCloseEvent *event)
{
    closing();
    event->accept();
}

void ScreenRegistry::setArea(QMdiArea *area)
{
    currentArea() = area;
    QObject::connect(area, &QMdiArea::subWindowActivated, area, &ScreenRegistry::notifyActivated);
}

QMdiArea *ScreenRegistry::area()
{
    return currentArea();
}

void ScreenRegistry::add(std::type_index kind, Screen *screen)
{
    openScreens()[kind] = screen;
    QMdiArea *mdi = area();
    if (!mdi)
        return;
    // Screens have a fixed size and no minimise or maximise box.
    QMdiSubWindow *window =
        mdi->addSubWindow(screen, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(screen->windowTitle());
    QObject::connect(screen, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
    window->adjustSize();
    window->setFixedSize(window->size());
}

void ScreenRegistry::show(Screen *screen)
{
    if (QMdiSubWindow *window = screen->subWindow()) {
        window->show();
        area()->setActiveSubWindow(window);
    } else {
        screen->show();
        screen->activateWindow();
    }
}

Screen *ScreenRegistry::lookup(std::type_index kind)
{
    const auto found = openScreens().find(kind);
    return found == openScreens().end() ? nullptr : found->second.data();
}

void ScreenRegistry::notifyActivated(QMdiSubWindow *window)
{
    // No active child (the last one closed, the area lost the focus) is no change of the active child.
    if (!window)
        return;
    const QPointer<QMdiSubWindow> previous = lastActive();
    lastActive() = window;
    if (previous && previous != window)
        if (auto *left = qobject_cast<Screen *>(previous->widget()))
            left->deactivated();
    auto *screen = qobject_cast<Screen *>(window->widget());
    if (!screen)
        return;
    screen->activated();
    // A screen may pass the activation on to another one (a browser to its query window). The area
    // raises the window it activated once more after this signal, over the one now active, so that one
    // is raised again when the area is done.
    QMdiSubWindow *nowActive = window->mdiArea() ? window->mdiArea()->activeSubWindow() : nullptr;
    if (nowActive && nowActive != window)
        QMetaObject::invokeMethod(nowActive, &QWidget::raise, Qt::QueuedConnection);
}

} // namespace ui
