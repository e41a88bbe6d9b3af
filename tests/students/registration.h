#pragma once

#include "tests/students/studentschool.h"

class Form1;
class Form3;
class QLineEdit;
class QPlainTextEdit;

// The registration window (Form1) over a school of two classes, with the ways the operator fills it.
class Registration : public StudentSchool
{
protected:
    void SetUp() override;

    // "档案添加" from the menu.
    Form1 *openAdd();
    // Opens the browser on the class 计算机1班, selects the row of `number` and clicks "修改".
    Form1 *openModify(const char *number);

    QLineEdit *line(int index) const;
    QPlainTextEdit *remark() const;
    // Types the text into the box of that index (7 is the remark).
    void enter(int index, const QString &text);
    // A complete, valid registration.
    void fillValid();
    // The stored xj row of the student number.
    Rows student(const char *number);

    Form1 *form = nullptr;
    Form3 *browser = nullptr;
};
