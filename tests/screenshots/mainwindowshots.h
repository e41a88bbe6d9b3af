#pragma once

#include "tests/support/mainwindowfixture.h"

#include <QString>

// Pictures of the screens inside the main window of a logged-in super user, over a fresh database.
class MainWindowShots : public MainWindowFixture
{
protected:
    void SetUp() override;

    // The main window at the size the pictures are taken at, shown and active.
    MDIForm1 *openMain();
    // The picture was written and is not blank.
    static void expectPicture(const QString &path);
};
