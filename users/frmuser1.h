#pragma once

#include "core/saved.h"
#include "platform/ui/screen.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Creates a new operator: name, password twice, kind, and for an ordinary user the rights 1 to 4.
class frmuser1 : public ui::Screen
{
    Q_OBJECT
public:
    explicit frmuser1(QWidget *parent = nullptr);

    std::array<QLineEdit *, 3> Text1{};
    std::array<QRadioButton *, 3> Option1{};
    std::array<QCheckBox *, 4> Check1{};
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    void activated() override;

private:
    enum Kind { Super = 0, ReadOnly = 1, Ordinary = 2 };

    void Option1_Click(int index);
    void Command1_Click();
    // The first check that fails shows its message and puts the focus where it says; false then.
    bool entriesAreValid();
    // " 已存在该用户！", the name handed back selected.
    void refuseTakenName();
    Saved addUser(const QString &name, const QString &password);
};

namespace users {
// The main window's "添加用户".
void defineCommands();
} // namespace users
