#pragma once

#include "shell/browserscreen.h"

// The class browser: the grades and their classes in a tree, the classes of the double-clicked node
// (or of a handed-over query) in the grid; from here a class is opened for change, deleted with its
// students, looked up or printed.
class Formclass2 : public BrowserScreen
{
    Q_OBJECT
public:
    explicit Formclass2(QWidget *parent = nullptr);

    // The grid column of the class name that modify and delete act on.
    static constexpr int classNameColumn = 2;

    void classshowtitle() { showTitle(); }
    // Fills the grid from the current query.
    void classshowdata() { showData(); }
    void classtree() { rebuildTree(); }

protected:
    void showData() override;

private:
    void deleteClass();
};
