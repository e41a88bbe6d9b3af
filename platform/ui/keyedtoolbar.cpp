/*
 * Builds each button from a QAction kept in a hash by key, so that a click goes from the action's
 * triggered signal to a signal of the toolbar carrying the key. Drop-down entries have a hash and
 * a signal of their own, so an entry and a button may share a key.
 */
#include "platform/ui/keyedtoolbar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace ui {

KeyedToolbar::KeyedToolbar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize({24, 24});
}

QToolButton *KeyedToolbar::addButton(const QString &key, const QString &caption, const QIcon &icon)
{
    addKeyedAction(key, caption, icon);
    return button(key);
}

QToolButton *KeyedToolbar::addMenuButton(const QString &key, const QString &caption, const QIcon &icon,
                                         const QList<MenuEntry> &entries)
{
    auto *menu = new QMenu(this);
    for (const MenuEntry &entry : entries) {
        QAction *action = menu->addAction(entry.caption);
        action->setObjectName(entry.key);
        connect(action, &QAction::triggered, this, [this, key = entry.key] { emit menuEntryClicked(key); });
        entries_.insert(entry.key, action);
    }
    QAction *action = addKeyedAction(key, caption, icon);
    action->setMenu(menu);
    QToolButton *menuButton = button(key);
    menuButton->setPopupMode(QToolButton::MenuButtonPopup);
    return menuButton;
}

QToolButton *KeyedToolbar::button(const QString &key) const
{
    QAction *action = buttons_.value(key);
    // The hash holds actions, not widgets: the button is the widget QToolBar made for the action,
    // and an unknown key gives a null action.
    return action ? qobject_cast<QToolButton *>(widgetForAction(action)) : nullptr;
}

QAction *KeyedToolbar::menuEntry(const QString &key) const
{
    return entries_.value(key);
}

QAction *KeyedToolbar::addKeyedAction(const QString &key, const QString &caption, const QIcon &icon)
{
    QAction *action = addAction(icon, caption);
    action->setObjectName(key);
    widgetForAction(action)->setObjectName(key);
    connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
    // A key added twice leaves both buttons on the bar, each emitting it, while button() finds the
    // later one.
    buttons_.insert(key, action);
    return action;
}

} // namespace ui
