#pragma once

#include "fees/paymentdays.h"
#include "payments/paymentstore.h"
#include "platform/ui/screen.h"

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QPushButton;

namespace ui {
class ChoiceBox;
class Grid;
} // namespace ui

// 学生交费查询: who paid what in a semester, and who still owes, for a grade, a class, payment days
// and an operator; the students who paid nothing are listed with what they owe. The grid exports as
// every grid does; the arrears print as one list per class for the head teachers.
class Frmjf4 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmjf4(QWidget *parent = nullptr);

    // Grade, class of the grade, semester.
    std::array<ui::ChoiceBox *, 3> Combo1{};
    QCheckBox *Check1;
    // From, to, operator.
    fees::DayBoxes Text1{};
    ui::Grid *MSF1;
    QPushButton *Command1; // 查询
    QPushButton *Command2; // 打印欠费名单

    // The entries of the grade and class boxes that stand for every one.
    static QString everyGrade();
    static QString everyClass();
    // Chooses the class with its grade and the semester, as a click on the chart's bars does, and runs
    // the query on them alone (every student, any day, any operator), so that its totals are the bars'.
    void showClass(const QString &grade, const QString &className, const QString &semester);

private:
    void load();
    void loadClasses();
    // The conditions of the entries, or none after a message handing back the entry at fault.
    std::optional<payments::store::FeeConditions> conditions();
    void Command1_Click();
    void fillGrid();
    void Command2_Click();

    std::vector<payments::store::StudentFees> students_;
    QString semester_;
};
