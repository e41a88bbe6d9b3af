/*
 * Turns a DatabaseUnavailable that escapes an event handler into a warning box, so the event loop
 * goes on; other exceptions pass through.
 */
#include "application.h"

#include "background.h"
#include "databasecheck.h"
#include "db/databaseunavailable.h"
#include "ui/messagebox.h"

#include <QIcon>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setWindowIcon(programIcon());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DatabaseUnavailable &failure) {
        ui::msgbox(databasecheck::describe(failure), ui::MsgIcon::Warning, ui::MsgButtons::Ok,
                   QStringLiteral("警告"));
        // Counts the interrupted event as handled.
        return true;
    }
}
