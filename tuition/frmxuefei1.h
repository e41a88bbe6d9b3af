#pragma once

#include "core/cohortsemester.h"
#include "platform/ui/screen.h"

#include <QString>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ChoiceBox;
}

// The tuition setting: what the students of every class of one grade, major and length of schooling
// owe for one semester. Adds a setting, replacing one under the same key when the operator agrees,
// or changes the fee of the one chosen in the tuition browser.
class frmxuefei1 : public ui::Screen
{
    Q_OBJECT
public:
    explicit frmxuefei1(QWidget *parent = nullptr);

    // Grade, major, length of schooling, semester.
    std::array<ui::ChoiceBox *, 4> Combo1{};
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;

    // The main window's "学费设置添加": the key boxes open again and everything emptied over full
    // lists, for a new setting.
    void startAdding();
    // Modify mode: the setting the tuition browser hands over, its key locked.
    void xuefeiload(const CohortSemester &chosen);

private:
    void Command1_Click();
    // The first check that fails tells the operator; false then.
    bool entriesAreValid();
    CohortSemester enteredKey() const;
    // The question before a setting and its semester's payments are replaced; true on OK.
    static bool replaceConfirmed();
    void emptyEntries();
    QString entry(int index) const;

    // The mode and the fee stored when the setting was loaded, fixed when the window is set up: the
    // browser clears xuefeimodify as soon as it becomes active again, which may be while this window
    // is still open.
    bool modifying_ = false;
    std::optional<double> loadedFee_;
};
