#pragma once

#include <QDate>

#include <optional>

class QLineEdit;

// The "from" and "to" boxes of a query by days, as every query window reads them.
namespace dayrange {

// Either end may be left open (an invalid date).
struct Days
{
    QDate from;
    QDate to;
};

// The days typed into the two boxes, an empty box an open end; none after a message handing back the
// box at fault: a text that is no date, or an end before the start.
std::optional<Days> typedDays(QLineEdit *from, QLineEdit *to);

} // namespace dayrange
