#pragma once

#include "platform/db/query.h"
#include "platform/ui/screen.h"
#include "shell/browser.h"

namespace ui {
class Grid;
class KeyedToolbar;
class KeyedTree;
} // namespace ui

// The student records of a grade or class picked in the tree, or the result of the student query.
class Form3 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);

    // The query whose rows the grid shows; "打印当前记录" prints it.
    db::Query printstr;

    ui::KeyedToolbar *Toolbar1;
    ui::KeyedTree *TreeView1;
    ui::Grid *MSF1;

    // Empties the grid and lays out its header.
    void showtitle();
    // Fills the grid from cursql.
    void showdata();
    void tree();

protected:
    void activated() override;
    void closing() override;

private:
    void TreeView1_DblClick();
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar1_ButtonMenuClick(const QString &key);
    void modifySelected();
    void deleteSelected();
};

namespace students {

enum class Order { Ascending, Descending };

// The thirteen columns the student browser shows, of the students meeting every condition, sorted
// by grade, class and student number.
db::Query listQuery(const browser::Conditions &conditions, Order order);

} // namespace students
