/*
 * Sets up the application's icon and message boxes and gives database failures a single report.
 * That report is reached by two ways, the reporter registered in the constructor and the catch
 * around event dispatch.
 */
#include "shell/application.h"

#include "core/databasecheck.h"
#include "platform/db/databaseunavailable.h"
#include "platform/msgbox.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messagebox.h"
#include "shell/background.h"

#include <QIcon>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setWindowIcon(programIcon());
    // Desktops match the window to its menu entry, and show the entry's name and icon for it.
    setDesktopFileName(QStringLiteral("org.quorvane.Quorvane"));
    ui::showMessageBoxes();
    ui::setUnavailableReporter(&Application::tellUnavailable);
}

// Catches DatabaseUnavailable alone; other exceptions pass through. The failed event is reported
// as handled.
bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DatabaseUnavailable &failure) {
        tellUnavailable(failure);
        return true;
    }
}

// Static, so it can be registered without an object.
void Application::tellUnavailable(const db::DatabaseUnavailable &failure)
{
    msg::msgbox(databasecheck::describe(failure), msg::Icon::Warning, msg::Buttons::Ok,
                QStringLiteral("警告"));
}
