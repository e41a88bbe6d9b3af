#pragma once

#include "payments/paymentstore.h"

#include <array>
#include <optional>

class QBoxLayout;
class QLineEdit;
class QPushButton;

// The payment days and operator that the fee office's questions ask for: three boxes "交费日期从：",
// "到：" and "操作员：" (Text1(0) to Text1(2)), each date in the program's shared forms.
namespace fees {

enum DayBox { From, To, Operator };
using DayBoxes = std::array<QLineEdit *, 3>;

// The three boxes after their captions, added to row.
DayBoxes addPaymentDayBoxes(QBoxLayout *row);

// Enter in any of the boxes asks as the button does.
void askOnEnter(const DayBoxes &boxes, QPushButton *button);

// What the boxes say: an empty date box is no limit on that side. None after a message handing back
// the box at fault: a text that is no date, or an end before the start.
std::optional<payments::store::PaymentDays> typedPaymentDays(const DayBoxes &boxes);

} // namespace fees
