#pragma once

#include <QString>

#include <functional>

// What each menu command of the main window does once the rights gate has let it through. Each
// subsystem defines the commands of its screens when the program starts, so the main window needs
// to know no screen; a command nobody defined passes the gate and does nothing else.
namespace menucommands {

void define(const QString &menu, std::function<void()> action);
void run(const QString &menu);
// Forgets every definition; for tests.
void clear();

} // namespace menucommands
