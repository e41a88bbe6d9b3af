#pragma once

#include "shell/queryscreen.h"
#include "students/studentstore.h"

#include <array>

class QLineEdit;
class QPushButton;

// Looks students up by number, name, class or a part of the name, and puts what it finds into the
// student browser. While it is open the browser defers to it (xjquery).
class Form4 : public QueryScreen
{
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);

    std::array<QLineEdit *, 4> Text1{};
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    QWidget *firstEntry() const override;
    void activated() override;

private:
    students::StudentFilter filter() const;
    void Command1_Click();
};
