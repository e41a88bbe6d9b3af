#pragma once

#include "platform/ui/entries.h"
#include "platform/ui/screen.h"
#include "students/studentstore.h"

#include <QString>

#include <array>

class QLabel;
class QPushButton;

namespace ui {
class ChoiceBox;
}

// Registers a new student, or changes the record of the student the student browser hands over:
// xjmodify, read when the window loads or is activated, says which.
class Form1 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    // Text1(0) to Text1(6) are one-line boxes (QLineEdit); Text1(7), the remark, is a box of
    // several lines (QPlainTextEdit).
    std::array<ui::Entry, 8> Text1{};
    std::array<QLabel *, 8> Label1{};
    std::array<ui::ChoiceBox *, 2> Combo1{};
    QPushButton *Command1;
    QPushButton *Command2;

    // The student the browser's "修改" hands over: the one the window holds while xjmodify is set.
    void chooseStudent(const QString &number) { chosenNumber_ = number; }
    // Fills the window for the mode xjmodify names.
    void load1();

protected:
    void activated() override;

private:
    void Command1_Click();
    // The first check that fails shows its message and puts the focus where it says; false then.
    bool entriesAreValid();
    bool numberIsTaken(const QString &number) const;
    void refuseTakenNumber();
    void loadStudent(const QString &number);
    // The record as the columns of xj hold it, in their order; the texts of the boxes trimmed or as
    // typed.
    enum class Blanks { Trimmed, AsTyped };
    students::store::StudentRow record(Blanks boxes) const;

    bool modifying_ = false;
    QString chosenNumber_;
    // The number the changed student had when the window loaded it.
    QString loadedNumber_;
};
