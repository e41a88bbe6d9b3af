/*
 * Keeps one process-wide table from menu name to action, which define fills, replacing an earlier
 * entry of the same name, and run looks up.
 */
#include "shell/menucommands.h"

#include <QHash>

namespace menucommands {

namespace {
QHash<QString, std::function<void()>> &actions()
{
    static QHash<QString, std::function<void()>> all;
    return all;
}
} // namespace

void define(const QString &menu, std::function<void()> action)
{
    actions().insert(menu, std::move(action));
}

void run(const QString &menu)
{
    // The action is copied out, so it stays alive even if it redefines its own name while running.
    const auto action = actions().value(menu);
    if (action)
        action();
}

void clear()
{
    actions().clear();
}

} // namespace menucommands
