#include "tests/support/mainwindowfixture.h"

#include "shell/mdiform1.h"
#include "shell/menucommands.h"
#include "tests/support/operator.h"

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
