#pragma once

#include "platform/db/query.h"
#include "platform/ui/screen.h"

namespace ui {
class Grid;
class KeyedToolbar;
class KeyedTree;
} // namespace ui

// The class browser: the grades and their classes in a tree, the classes of the double-clicked node
// (or of a handed-over query) in the grid; from here a class is opened for change, deleted with its
// students, looked up or printed.
class Formclass2 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Formclass2(QWidget *parent = nullptr);

    ui::KeyedToolbar *Toolbar1;
    ui::KeyedTree *TreeView1;
    ui::Grid *MSF1;
    // The grid column of the class name that modify and delete act on.
    static constexpr int classNameColumn = 2;

    // The query whose rows the grid shows; "打印当前记录" prints it. The query windows set it when
    // they hand their result over.
    db::Query printstr;

    void classshowtitle();
    // Fills the grid from cursql.
    void classshowdata();
    void classtree();

protected:
    void activated() override;

private:
    void TreeView1_DblClick();
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar1_ButtonMenuClick(const QString &key);
    void modifyClass();
    void deleteClass();
    void showPrintstrAgain();
};
