#pragma once

#include "tests/support/mainwindowfixture.h"

#include <QString>
#include <QVariant>

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A small school at the fee counter behind the main window, in October 2007: 计算机1班 (grade
// 2006级, 计算机, 三年) owes 2500 in 2007---2008年度第一学期 and 2400 in the term after; 造价1班 has
// no setting. Students 2006001 to 2006003 and 2006010 are in 计算机1班, 2006101 in 造价1班.
class Frmjf3;

class PaymentSchool : public MainWindowFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    void addClass(const char *grade, const char *name, const char *major);
    void addStudent(const char *number, const char *name, const char *className);
    void addTuition(const char *grade, const char *major, const char *semester, double fee);
    void addPayment(const char *number, const char *semester, double paid, double debt, const char *date,
                    const char *operatorName = "Admin");
    // The student's jf rows: 学号, 学期, 交费, 欠费, 日期, 操作员.
    Rows payments(const char *number);
    // The payment browser on the class with its grid's row current, and the detail window opened on
    // it, owned by the browser as the modal window it opens (shown, not run, in a test).
    Frmjf3 *openDetail(const char *className, int row);
};

namespace ui {
class Grid;
class KeyedTree;
} // namespace ui
class QTreeWidgetItem;

// The mouse on the screens' trees and grids.
void doubleClickNode(ui::KeyedTree *tree, const char *text);
void clickCell(ui::Grid *grid, int row, int col);
void doubleClickCell(ui::Grid *grid, int row, int col);
// Columns 1 to the last of the grid's row.
QStringList rowTexts(const ui::Grid *grid, int row);
