/*
 * Builds the small school that the payment tests share and gives them mouse actions on its trees
 * and grids. SetUp fills the tables first and opens the main window last; single tests then add
 * payments and open screens. The click helpers scroll to their target, work out its place in the
 * viewport and send real mouse events there, so the screens react as they do to a user.
 */
#include "tests/payments/paymentschool.h"

#include "core/module1.h"
#include "payments/frmjf2.h"
#include "payments/frmjf3.h"
#include "payments/paymentcommands.h"
#include "platform/clock.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/screen.h"
#include "shell/mdiform1.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTest>
#include <QTreeWidgetItem>

void PaymentSchool::SetUp()
{
    MainWindowFixture::SetUp();
    // The default locale holds for the whole process. Setting it keeps dates and amounts formatted
    // through it independent of the machine's own settings.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QVariant y = QStringLiteral("y");
    // The three users differ in which column holds the y; the empty braces are null values. The
    // viewer's row is the one that makes a user read-only.
    insert(QStringLiteral("use"), {QStringLiteral("Admin"), QStringLiteral("x"), y, {}, {}, {}, {}, {}});
    insert(QStringLiteral("use"), {QStringLiteral("viewer"), QStringLiteral("x"), {}, y, {}, {}, {}, {}});
    insert(QStringLiteral("use"), {QStringLiteral("cashier"), QStringLiteral("x"), {}, {}, {}, {}, y, {}});
    Module1::curuser = QStringLiteral("cashier");
    // The clock is global and stands still from here on, so results that depend on today do not
    // change with the day of the run.
    Clock::setFixed(QDateTime(QDate(2007, 10, 15), QTime(9, 30)));
    addClass("2006级", "计算机1班", "计算机");
    addClass("2006级", "造价1班", "造价");
    addTuition("2006级", "计算机", "2007---2008年度第一学期", 2500);
    addTuition("2006级", "计算机", "2007---2008年度第二学期", 2400);
    addStudent("2006001", "张伟", "计算机1班");
    addStudent("2006002", "王芳", "计算机1班");
    addStudent("2006003", "李娜", "计算机1班");
    addStudent("2006010", "赵磊", "计算机1班");
    addStudent("2006101", "刘洋", "造价1班");
    // Commands are defined before the window opens, and the window opens when the tables are
    // already filled.
    payments::defineCommands();
    openMainWindow(QSize(1200, 800));
}

void PaymentSchool::TearDown()
{
    MainWindowFixture::TearDown();
    // Reset after the base class has finished, so the fixed time still holds while the window is
    // taken down.
    Clock::reset();
}

void PaymentSchool::addClass(const char *grade, const char *name, const char *major)
{
    insert(QStringLiteral("class"),
           {u8(grade), u8(name), QStringLiteral("301"), u8("三年"), u8(major), u8("王老师"), u8("无")});
}

void PaymentSchool::addStudent(const char *number, const char *name, const char *className)
{
    insert(QStringLiteral("xj"),
           {u8(number), u8(name), u8("男"), u8(className), QStringLiteral("1991-03-01"), u8("幸福路1号"),
            QStringLiteral("100000"), QStringLiteral("13800000000"), QStringLiteral("2006-09-01"), u8("无")});
}

void PaymentSchool::addTuition(const char *grade, const char *major, const char *semester, double fee)
{
    insert(QStringLiteral("xuefei"), {u8(grade), u8(major), u8("三年"), u8(semester), fee});
}

// The date is stored as text with the year first and zeros filled in, 2007-03-02, so ordering by
// it as text gives the order of days.
void PaymentSchool::addPayment(const char *number, const char *semester, double paid, double debt,
                               const char *date, const char *operatorName)
{
    insert(QStringLiteral("jf"),
           {u8(number), u8(semester), paid, debt, QString::fromLatin1(date), u8(operatorName)});
}

Rows PaymentSchool::payments(const char *number)
{
    return rows(db::Query(u8("select * from jf where 学号 = ? order by 日期"), {u8(number)}));
}

Frmjf3 *PaymentSchool::openDetail(const char *className, int row)
{
    main->choose(QStringLiteral("jiaofeibrowse"));
    auto *browser = ui::ScreenRegistry::find<frmjf2>();
    if (!browser) {
        // GoogleTest's ASSERT macros work only in functions returning void. This one records the
        // failure and returns null, which the caller has to check.
        ADD_FAILURE() << "no payment browser";
        return nullptr;
    }
    doubleClickNode(browser->TreeView1, className);
    // The detail takes its student from the grid's current row, so the class has to be loaded and
    // the row set before the window is constructed.
    browser->MSF1->setRow(row);
    auto *detail = new Frmjf3(browser->MSF1, browser);
    detail->show();
    // Keyboard focus works only in the active window, and the tests type into this one.
    QApplication::setActiveWindow(detail);
    return detail;
}

void doubleClickNode(ui::KeyedTree *tree, const char *text)
{
    // The search goes down the levels because classes lie below their grades. If nothing is found,
    // ASSERT leaves only this function and the calling test runs on.
    const QList<QTreeWidgetItem *> found = tree->findItems(u8(text), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << text;
    QTreeWidgetItem *node = found.first();
    // Scrolling also expands the collapsed parents. Before that the node has no rectangle, and the
    // click would miss it.
    tree->scrollToItem(node);
    const QPoint place = tree->visualItemRect(node).center();
    // An item view takes a double-click only after the press of a first click on the same place.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place);
}

namespace {
QPoint cellCentre(ui::Grid *grid, int row, int col)
{
    // Grid numbers include the fixed rows and columns, the model's do not: with one fixed row, row
    // 1 of the grid is row 0 of the model. Scrolling comes first because it moves the cell.
    grid->scrollTo(grid->model()->index(row - grid->fixedRows(), col - grid->fixedCols()));
    // cellRect is in the grid's coordinates, but the mouse events go to its viewport.
    return grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
}
} // namespace

void clickCell(ui::Grid *grid, int row, int col)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

void doubleClickCell(ui::Grid *grid, int row, int col)
{
    // The view needs this first click before a double-click, as in doubleClickNode.
    clickCell(grid, row, col);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

QStringList rowTexts(const ui::Grid *grid, int row)
{
    QStringList texts;
    // Column 0 is skipped, so index 0 of the result is column 1.
    for (int col = 1; col < grid->cols(); ++col)
        texts << grid->text(row, col);
    return texts;
}
