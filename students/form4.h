#pragma once

#include "platform/ui/screen.h"
#include "shell/browser.h"

#include <array>

class QLineEdit;
class QPushButton;

// Looks students up by number, name, class or a part of the name, and puts what it finds into the
// student browser. While it is open the browser defers to it (xjquery).
class Form4 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);

    std::array<QLineEdit *, 4> Text1{};
    QPushButton *Command1;
    QPushButton *Command2;

    // "对不起，没有此学生的档案记录！", then this window in front with the focus in the student number.
    void tellNotFound();

protected:
    void activated() override;
    void closing() override;

private:
    browser::Conditions conditions() const;
    void Command1_Click();
};
