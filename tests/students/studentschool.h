#pragma once

#include "tests/support/mainwindowfixture.h"

#include <QString>

class Form3;
class QTreeWidgetItem;

namespace ui {
class Grid;
class KeyedTree;
} // namespace ui

// A small school behind the main window: operators of every kind, and helpers to add classes,
// students, payments and scores and to click through the student screens.
class StudentSchool : public MainWindowFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    void addClass(const char *grade, const char *name);
    // A student with an address, dates and a remark of its own; numbers and names as given.
    void addStudent(const char *number, const char *name, const char *className);
    // One payment and two scores under the number.
    void addPaymentAndScores(const char *number);
    // The statement's first column, one entry per row.
    QStringList column(const char *statement, const QVariantList &values = {});

    // "档案浏览" from the menu.
    Form3 *openBrowser();
    static void doubleClick(ui::KeyedTree *tree, QTreeWidgetItem *node);
    // The tree's node of that class.
    static QTreeWidgetItem *classNode(const ui::KeyedTree *tree, const char *name);
    static void clickCell(ui::Grid *grid, int row, int col = 1);
    // Column col of every data row of the grid that has a student number.
    static QStringList shownColumn(const ui::Grid *grid, int col = 1);
};

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}
