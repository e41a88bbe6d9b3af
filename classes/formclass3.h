#pragma once

#include "shell/queryscreen.h"

#include <array>

class QLineEdit;
class QPushButton;

// The class query: finds classes by grade, class name and major and shows them in the class
// browser. While it is open and its result stands there, classquery is set.
class Formclass3 : public QueryScreen
{
    Q_OBJECT
public:
    explicit Formclass3(QWidget *parent = nullptr);

    std::array<QLineEdit *, 3> Text1{};
    QPushButton *Command1;

protected:
    QWidget *firstEntry() const override;

private:
    void Command1_Click();
};
