/*
 * Sets up the operators, the current user, a fixed clock and the commands before the main window
 * opens, then lets tests add rows straight to the tables and click through the screens. The add
 * helpers bypass the windows, so a test can arrange data without depending on the screens it
 * checks. Node and row lookups feed the click helpers.
 */
#include "tests/students/studentschool.h"

#include "core/module1.h"
#include "platform/clock.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "shell/mdiform1.h"
#include "students/form3.h"
#include "students/studentcommands.h"
#include "tests/support/operator.h"

#include <QDate>
#include <QTest>

void StudentSchool::SetUp()
{
    MainWindowFixture::SetUp();
    const QVariant y = QStringLiteral("y");
    // The place of the "y" tells the operators apart: third value for Admin, fourth for viewer,
    // seventh for cashier.
    insert(QStringLiteral("use"), {QStringLiteral("Admin"), QStringLiteral("x"), y, {}, {}, {}, {}, {}});
    insert(QStringLiteral("use"), {QStringLiteral("viewer"), QStringLiteral("x"), {}, y, {}, {}, {}, {}});
    // Fees only: no right to the student records.
    insert(QStringLiteral("use"), {QStringLiteral("cashier"), QStringLiteral("x"), {}, {}, {}, {}, y, {}});
    Module1::curuser = QStringLiteral("Admin");
    // A fixed time keeps whatever reads Clock the same on every run; it is the day after the date
    // addStudent stores last.
    Clock::setFixed(QDateTime(QDate(2024, 9, 2), QTime(9, 30)));
    students::defineCommands();
    openMainWindow(QSize(1200, 800));
}

void StudentSchool::TearDown()
{
    // The clock stays fixed until the base fixture has finished, and is then released for the next
    // test.
    MainWindowFixture::TearDown();
    Clock::reset();
}

void StudentSchool::addClass(const char *grade, const char *name)
{
    insert(QStringLiteral("class"),
           {u8(grade), u8(name), QStringLiteral("301"), u8("三年"), u8("计算机"), u8("王老师"), u8("无")});
}

void StudentSchool::addStudent(const char *number, const char *name, const char *className)
{
    // The row names the class but not its grade, which only the class row from addClass holds.
    insert(QStringLiteral("xj"),
           {u8(number), u8(name), u8("男"), u8(className), QDate(2008, 3, 1).toString(Qt::ISODate),
            u8("幸福路1号"), QStringLiteral("100000"), QStringLiteral("13800000000"),
            QDate(2024, 9, 1).toString(Qt::ISODate), u8("无")});
}

void StudentSchool::addPaymentAndScores(const char *number)
{
    insert(QStringLiteral("jf"), {u8(number), u8("2024---2025年度第一学期"), 2500.0, 500.0,
                                  QStringLiteral("2024-09-03"), QStringLiteral("Admin")});
    for (const char *course : {"语文", "数学"})
        insert(QStringLiteral("cj"),
               {u8(number), u8("2024---2025年级第一学期"), u8("期中"), u8(course), 80.0});
}

QStringList StudentSchool::column(const char *statement, const QVariantList &values)
{
    QStringList result;
    for (const QStringList &row : rows(db::Query(u8(statement), values)))
        result << row.value(0);
    return result;
}

Form3 *StudentSchool::openBrowser()
{
    main->choose(QStringLiteral("liulan"));
    return ui::ScreenRegistry::find<Form3>();
}

void StudentSchool::doubleClick(ui::KeyedTree *tree, QTreeWidgetItem *node)
{
    // visualItemRect is in viewport coordinates, so a node scrolled out of view would put the
    // click outside the viewport.
    tree->scrollToItem(node);
    const QPoint place = tree->visualItemRect(node).center();
    // An item view takes a double-click only after the press of a first click on the same place.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place);
}

QTreeWidgetItem *StudentSchool::classNode(const ui::KeyedTree *tree, const char *name)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(u8(name), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void StudentSchool::clickCell(ui::Grid *grid, int row, int col)
{
    op::clickCell(grid, row, col);
}

QStringList StudentSchool::shownColumn(const ui::Grid *grid, int col)
{
    QStringList shown;
    // Column 1 decides where the data ends, whichever column is asked for, so an empty cell in col
    // stays in the list as an empty entry.
    for (int row = 1; row < grid->rows() && !grid->text(row, 1).isEmpty(); ++row)
        shown << grid->text(row, col);
    return shown;
}
