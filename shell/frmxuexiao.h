#pragma once

#include "platform/ui/screen.h"

#include <array>

namespace ui {
class ChoiceBox;
}
class QLabel;
class QLineEdit;
class QPushButton;

// 系统管理 → "学校信息…": the school's name, the receipt's title line and its paper, kept in the
// database for every desk.
class Frmxuexiao : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmxuexiao(QWidget *parent = nullptr);

    std::array<QLineEdit *, 2> Text1{};
    // "收据纸张：" two copies on A4 or one on A5, for every desk.
    ui::ChoiceBox *Combo1;
    QLabel *Label1;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    void activated() override;

private:
    void Command1_Click();
    // The first entry that cannot be stored is handed back with its message; false then.
    bool entriesAreValid();
};

namespace schoolinfo {
// The main window's "学校信息…".
void defineCommands();
} // namespace schoolinfo
