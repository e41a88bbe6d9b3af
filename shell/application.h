#pragma once

#include <QApplication>

// The program's application object. Its event dispatch is the one place that catches a database that
// cannot be reached: the operation in progress has stopped (open transactions rolled back on the way
// out), and the operator is told which file and why.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
