#pragma once

#include "support/testdatabase.h"

#include <QPointer>
#include <QString>

class MDIForm1;

// Pictures of the screens inside the main window of a logged-in super user, over a fresh database.
class MainWindowShots : public TestDatabase
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window at the size the pictures are taken at, shown and active.
    MDIForm1 *openMain();
    // The picture was written and is not blank.
    static void expectPicture(const QString &path);

    QPointer<MDIForm1> main;
};
