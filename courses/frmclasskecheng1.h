#pragma once

#include "platform/ui/screen.h"

#include <array>

class QPushButton;

namespace classes {
class ClassCascade;
}

namespace ui {
class ChoiceBox;
class ChoiceList;
} // namespace ui

// The class course plan: which courses of the catalogue the classes of a grade, major and length of
// schooling take in a semester.
class Frmclasskecheng1 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmclasskecheng1(QWidget *parent = nullptr);

    // Grade, major, length of schooling and semester; each takes typed text as well as a choice.
    std::array<ui::ChoiceBox *, 4> Combo1{};
    // The courses not chosen, and the plan being built.
    ui::ChoiceList *List1;
    ui::ChoiceList *List2;
    // Move the checked courses to the plan, and back.
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *Command1;
    QPushButton *Command2;

private:
    void load();
    void Command3_Click();
    void Command4_Click();
    void Command1_Click();

    classes::ClassCascade *cascade_;
};
