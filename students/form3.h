#pragma once

#include "shell/browser.h"
#include "shell/browserscreen.h"
#include "students/studentstore.h"

// The student records of a grade or class picked in the tree, or the result of the student query.
class Form3 : public BrowserScreen
{
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);

    // Empties the grid and lays out its header.
    void showtitle() { showTitle(); }
    // Fills the grid from cursql.
    void showdata() { showData(); }
    void tree() { rebuildTree(); }

protected:
    void showData() override;
    void closing() override;

private:
    void deleteStudent();
    // "学生历史" of the current row's student.
    void showHistory();
};
