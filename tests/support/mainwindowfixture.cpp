#include "support/mainwindowfixture.h"

#include "mdiform1.h"
#include "menucommands.h"
#include "support/operator.h"

void MainWindowFixture::TearDown()
{
    if (main)
        main->close();
    op::settle();
    menucommands::clear();
    TestDatabase::TearDown();
}

MDIForm1 *MainWindowFixture::openMainWindow(QSize size)
{
    main = new MDIForm1;
    if (size.isValid())
        main->resize(size);
    op::showActive(main);
    return main;
}
