#pragma once

#include "fees/daytakings.h"
#include "fees/paymentdays.h"
#include "platform/ui/screen.h"

#include <QColor>

#include <optional>

class QLabel;
class QPushButton;

namespace ui {
class Grid;
} // namespace ui

// 收费日报: the payments taken on a day or from one day to another, by every operator or one, each
// with its receipt number; each operator's count and sum under their payments, the total in figures
// and in capitals; printed with the school's name.
class Frmjfribao : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmjfribao(QWidget *parent = nullptr);

    // From (today when the window opens), to (the same day when empty), operator.
    fees::DayBoxes Text1{};
    QPushButton *Command1; // 查询
    QPushButton *Command2; // 打印日报
    ui::Grid *MSF1;
    QLabel *Label1; // the total in figures and in capitals

private:
    // The days and operator of the entries, or none after a message handing back the entry at fault.
    std::optional<payments::store::PaymentDays> days();
    // Lists the days' payments; false when the entries were refused.
    bool query();
    void fillGrid();
    // The row's texts in colour, or in the grid's own colour when it is none.
    void setRow(int row, const QStringList &texts, const QColor &colour = {});
    void Command1_Click();
    void Command2_Click();

    fees::DayTakings takings_;
    payments::store::PaymentDays days_;
};
