/*
 * Sets up the main window over a small school and gives the tuition tests their operator's
 * actions: opening windows through menu commands, picking from lists, clicking in the browser and
 * reading its grid. The actions on the browser go through the member browser, which openBrowser()
 * sets and which a test must set itself if the browser opened another way.
 */
#include "tests/tuition/tuitionscreens.h"

#include "core/module1.h"
#include "platform/clock.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtoolbar.h"
#include "shell/mdiform1.h"
#include "tests/support/cohortschool.h"
#include "tests/support/operator.h"
#include "tuition/frmxuefei1.h"
#include "tuition/frmxuefei2.h"
#include "tuition/frmxuefei3.h"
#include "tuition/tuitioncommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

void TuitionScreens::SetUp()
{
    MainWindowFixture::SetUp();
    // The date is fixed before any window opens, so nothing shown depends on the day the tests
    // run.
    Clock::setFixed(QDateTime(QDate(2008, 3, 10), QTime(9, 0)));
    insert(QStringLiteral("use"),
           {QStringLiteral("Admin"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
    Module1::curuser = QStringLiteral("Admin");
    insertCohortSchool([this](const QString &table, const QVariantList &row) { insert(table, row); });
    // The commands must be defined before main->choose() can run one by its key.
    tuition::defineCommands();
    openMainWindow(QSize(1200, 800));
}

void TuitionScreens::TearDown()
{
    // The windows go first, so that anything they do while closing still sees the fixed time.
    MainWindowFixture::TearDown();
    Clock::reset();
}

void TuitionScreens::addSetting(const char *grade, const char *major, const char *length,
                                const char *semester, double fee)
{
    insert(QStringLiteral("xuefei"), {QString::fromUtf8(grade), QString::fromUtf8(major),
                                      QString::fromUtf8(length), QString::fromUtf8(semester), fee});
}

void TuitionScreens::addPayment(const char *student, const char *semester)
{
    insert(QStringLiteral("jf"), {QString::fromUtf8(student), QString::fromUtf8(semester), 2000, 500,
                                  QStringLiteral("2007-09-10"), QStringLiteral("Admin")});
}

void TuitionScreens::addOperator(const QString &name, bool readonly, bool right3)
{
    const QString set = QStringLiteral("y");
    // The fourth value makes the operator read-only and the seventh grants the third right; an
    // empty value means not set.
    insert(QStringLiteral("use"),
           {name, QStringLiteral("x"), {}, readonly ? set : QString(), {}, {}, right3 ? set : QString(), {}});
}

frmxuefei1 *TuitionScreens::openSetupForAdding()
{
    main->choose(QStringLiteral("xuefeiadd"));
    return ui::ScreenRegistry::find<frmxuefei1>();
}

Frmxuefei2 *TuitionScreens::openBrowser()
{
    main->choose(QStringLiteral("xuefeibrowse"));
    browser = ui::ScreenRegistry::find<Frmxuefei2>();
    return browser;
}

Frmxuefei3 *TuitionScreens::openQuery()
{
    main->choose(QStringLiteral("xuefeifind"));
    return ui::ScreenRegistry::find<Frmxuefei3>();
}

void TuitionScreens::pick(ui::ChoiceBox *box, const char *text)
{
    pick(box, QString::fromUtf8(text));
}

void TuitionScreens::pick(ui::ChoiceBox *box, const QString &text)
{
    box->showPopup();
    const int row = box->findText(text, Qt::MatchExactly);
    // A missing entry ends only this function, not the calling test, which goes on with the box
    // unchanged.
    ASSERT_GE(row, 0) << text.toStdString();
    box->view()->setCurrentIndex(box->model()->index(row, 0));
    // The choice is confirmed by key in the open list, so the box reacts as it does to an
    // operator.
    QTest::keyClick(box->view(), Qt::Key_Return);
}

void TuitionScreens::clickRow(int row)
{
    ui::Grid *grid = browser->MSF1;
    // The cell's rectangle is in the grid's coordinates while the click goes to its viewport,
    // hence the conversion.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, grid->cellRect(row, 1).center()));
}

void TuitionScreens::clickButton(const char *key)
{
    QTest::mouseClick(browser->Toolbar1->button(QString::fromLatin1(key)), Qt::LeftButton);
}

void TuitionScreens::chooseMenuEntry(const char *key)
{
    browser->Toolbar1->menuEntry(QString::fromLatin1(key))->trigger();
}

Rows TuitionScreens::shownRows()
{
    Rows shown;
    const ui::Grid *grid = browser->MSF1;
    // Row 0 holds the headings. Reading stops at the first empty grade, so a row with an empty
    // grade would also hide those after it.
    for (int row = 1; row < grid->rows() && !grid->text(row, 1).isEmpty(); ++row) {
        QStringList cells;
        for (int col = 1; col <= 5; ++col)
            cells << grid->text(row, col);
        shown << cells;
    }
    return shown;
}

ui::Screen *TuitionScreens::activeScreen() const
{
    QMdiSubWindow *window = main->area()->activeSubWindow();
    // Null both when no child window is active and when the active one holds no ui::Screen.
    return window ? qobject_cast<ui::Screen *>(window->widget()) : nullptr;
}
