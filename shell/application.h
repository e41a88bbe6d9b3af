#pragma once

#include <QApplication>

namespace db {
class DatabaseUnavailable;
}

// The program's application object. It installs the one report of a database that cannot be reached:
// the operation in progress has stopped (open transactions rolled back on the way out), and the
// operator is told which file and why. Handlers connected through ui::guarded report there at their
// own edge; the event dispatch catches what any other handler lets out, as the last net.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    static void tellUnavailable(const db::DatabaseUnavailable &failure);
};
