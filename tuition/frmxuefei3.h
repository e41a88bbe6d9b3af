#pragma once

#include "shell/queryscreen.h"

#include <array>

class QPushButton;

namespace ui {
class ChoiceBox;
}

// The tuition query: finds settings by grade, major, length of schooling and semester and shows them
// in the tuition browser. It lives only while it is the active window. From its first query on,
// xuefeiquery stays set: whenever the browser then finds nothing, it sends the operator back here.
class Frmxuefei3 : public QueryScreen
{
    Q_OBJECT
public:
    explicit Frmxuefei3(QWidget *parent = nullptr);

    // Grade, major, length of schooling, semester.
    std::array<ui::ChoiceBox *, 4> Combo1{};
    QPushButton *Command1;

protected:
    // None: after a message the focus stays where it was.
    QWidget *firstEntry() const override;
    void deactivated() override;

private:
    void Command1_Click();
};
