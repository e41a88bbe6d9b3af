#include "platform/ui/screen.h"

#include "platform/ui/guarded.h"
#include "platform/ui/typedentries.h"

#include <QCloseEvent>
#include <QLayout>

#include <vector>

namespace ui {

namespace {

QPointer<QMdiArea> &currentArea()
{
    static QPointer<QMdiArea> area;
    return area;
}

// The child the area last named active. The area names no child when the program loses the focus or
// its window is minimised, and names the same child again when they come back; only naming another
// child than this one is an activation.
QPointer<QMdiSubWindow> &lastActivated()
{
    static QPointer<QMdiSubWindow> window;
    return window;
}

std::map<std::type_index, QPointer<Screen>> &openScreens()
{
    static std::map<std::type_index, QPointer<Screen>> screens;
    return screens;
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

void Screen::resizeFixed(const QSize &pixels)
{
    setFixedSize(pixels);
    QMdiSubWindow *window = subWindow();
    if (!window)
        return;
    // The window's title bar and borders, whatever size the screen had before.
    const QSize frame = window->sizeHint() - sizeHint();
    window->setFixedSize(pixels + frame);
}

void Screen::widenToHold(QWidget *grown)
{
    QMdiSubWindow *window = subWindow();
    if (!window || !layout())
        return;
    // The frames and layouts around the control learn of its size only when they next run: told
    // now, the screen's layout gives the least width it needs with the control as it is.
    for (QWidget *around = grown; around && around != this; around = around->parentWidget())
        around->updateGeometry();
    for (QLayout *inner : findChildren<QLayout *>())
        inner->invalidate();
    const int pixels = minimumSizeHint().width() - width();
    if (pixels <= 0)
        return;
    window->setFixedWidth(window->width() + pixels);
    if (const QWidget *area = window->parentWidget(); area && window->geometry().right() >= area->width())
        window->move(qMax(0, area->width() - window->width()), window->y());
}

bool Screen::holdsTypedEntries() const
{
    return typed_ && typed_->any();
}

void Screen::watchTypedEntries()
{
    typed_ = new TypedEntries(this);
}

void Screen::entriesSaved()
{
    if (typed_)
        typed_->forget();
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

void ScreenRegistry::announceSaved(const QString &table)
{
    // A copy: a screen told may open or close others.
    std::vector<QPointer<Screen>> told;
    for (const auto &[kind, screen] : openScreens())
        if (screen)
            told.push_back(screen);
    // Each on its own: a listener that cannot reach the database is reported, and the save, already
    // made, goes on with its own steps.
    for (const QPointer<Screen> &screen : told)
        if (screen)
            runGuarded([&screen, &table] { screen->rowsSaved(table); });
}

Screen *ScreenRegistry::lookup(std::type_index kind)
{
    const auto found = openScreens().find(kind);
    return found == openScreens().end() ? nullptr : found->second.data();
}

void ScreenRegistry::notifyActivated(QMdiSubWindow *window)
{
    if (!window || window == lastActivated())
        return;
    const QPointer<QMdiSubWindow> previous = lastActivated();
    lastActivated() = window;
    if (previous)
        if (auto *left = qobject_cast<Screen *>(previous->widget()))
            runGuarded([left] { left->deactivated(); });
    auto *screen = qobject_cast<Screen *>(window->widget());
    if (!screen)
        return;
    runGuarded([screen] { screen->activated(); });
    // A screen may pass the activation on to another one (a browser to its query window). The area
    // raises the window it activated once more after this signal, over the one now active, so the
    // active one is raised again when the area is done: the one active then, since the same handler
    // may go on to bring yet another screen forward.
    QMdiArea *mdi = window->mdiArea();
    QMdiSubWindow *nowActive = mdi ? mdi->activeSubWindow() : nullptr;
    if (nowActive && nowActive != window)
        QMetaObject::invokeMethod(
            mdi,
            [mdi] {
                if (QMdiSubWindow *active = mdi->activeSubWindow())
                    active->raise();
            },
            Qt::QueuedConnection);
}

} // namespace ui
