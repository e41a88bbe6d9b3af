#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QToolBar>

class QAction;
class QToolButton;

namespace ui {

struct MenuEntry
{
    QString key;
    QString caption;
};

// A toolbar whose buttons and drop-down entries are known by key: screens react to the key, not to
// the button. Captions stand under the pictures. Each button's objectName, and each entry's, is its
// key.
class KeyedToolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit KeyedToolbar(QWidget *parent = nullptr);

    QToolButton *addButton(const QString &key, const QString &caption, const QIcon &icon = {});
    // A button with a drop-down arrow beside it: the button itself still reports its own key, the
    // arrow opens the entries.
    QToolButton *addMenuButton(const QString &key, const QString &caption, const QIcon &icon,
                               const QList<MenuEntry> &entries);

    // nullptr when there is no such key.
    QToolButton *button(const QString &key) const;
    QAction *menuEntry(const QString &key) const;

signals:
    void buttonClicked(const QString &key);
    void menuEntryClicked(const QString &key);

private:
    QAction *addKeyedAction(const QString &key, const QString &caption, const QIcon &icon);

    QHash<QString, QAction *> buttons_;
    QHash<QString, QAction *> entries_;
};

} // namespace ui
