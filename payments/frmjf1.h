#pragma once

#include "platform/ui/screen.h"

#include <QString>

#include <array>
#include <initializer_list>

class QLineEdit;
class QPushButton;
class StudentNumbers;

namespace ui {
class ChoiceBox;
class ChoiceList;
} // namespace ui

// The counter screen: one fee payment of one student for one semester, with what the student owes
// and the debts it leaves, appended to jf stamped with today's date and the operator.
class Frmjf1 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmjf1(QWidget *parent = nullptr);

    ui::ChoiceBox *Combo1; // semester
    ui::ChoiceBox *Combo2; // class
    ui::ChoiceBox *Combo4; // student number
    ui::ChoiceList *List1; // numbers that begin with what is typed
    QLineEdit *Text2;      // name
    // Owed this semester, paid, this payment's debt, earlier debt, cumulative debt.
    std::array<QLineEdit *, 5> Text1{};
    QPushButton *Command1;
    QPushButton *Command2;
    // "打印收据": the receipt of the payment saved last, until the next one is saved.
    QPushButton *Command3;

    // True once the number box's text was taken from the pop-up.
    bool bbb = false;

protected:
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The boxes a missing tuition setting empties, by their index in Text1.
    using Emptied = std::initializer_list<int>;
    // With both a semester and a class entered, the tuition lookup.
    void tuitionLookup(Emptied emptied);
    // False, after telling the operator, disabling "确定" and emptying those boxes, when the class has
    // no tuition setting for the semester.
    bool showTuition(Emptied emptied);
    void classChosen();
    void showEarlierDebt();
    void Text1_GotFocus(int index);
    void Text1_LostFocus();
    void Text1_Enter();
    void computeDebts();
    void Command1_Click();
    bool entriesAreValid();
    // The owed amount looked up again for the semester and class as they stand now: false, with the
    // boxes showing the new amounts and debts, when it is not the one on screen.
    bool owedIsCurrent();
    void Command3_Click();

    StudentNumbers *numbers_;
    // A refused paid amount keeps what was typed when the focus comes back to it.
    bool keepPaid_ = false;
    // Activation is refilling the lists: their choices look up no tuition.
    bool refillingLists_ = false;
    // The payment saved last: the student's number and the semester.
    QString savedNumber_;
    QString savedSemester_;
};
