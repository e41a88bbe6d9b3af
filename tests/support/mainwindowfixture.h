#pragma once

#include "tests/support/testdatabase.h"

#include <QPointer>
#include <QSize>

class MDIForm1;

namespace ui {
class Screen;
} // namespace ui

// A fresh database behind the program's main window. After each test the window is closed with its
// children, and the menu commands the test defined are forgotten.
class MainWindowFixture : public TestDatabase
{
protected:
    void TearDown() override;

    // Opens the main window, at size when one is given, shown and active.
    MDIForm1 *openMainWindow(QSize size = {});

    ui::Screen *activeScreen() const;
    // Another child window takes the front, as when the operator turns to other work: coming back
    // to a screen afterwards is an activation.
    void bringAnotherChildForward();
    // The screen drawn over the others, once the main window has caught up.
    ui::Screen *frontScreen() const;

    QPointer<MDIForm1> main;
};
