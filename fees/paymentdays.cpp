#include "fees/paymentdays.h"

#include "platform/ui/entries.h"
#include "shell/dayrange.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fees {

DayBoxes addPaymentDayBoxes(QBoxLayout *row)
{
    // The enumerators serve as box number, caption index and place in the array, so captions must
    // keep the order From, To, Operator.
    const ui::EntryArray entries{
        .name = QStringLiteral("Text1"), .fixedWidth = 100, .text = ui::EntryText::Plain};
    const char *const captions[] = {"交费日期从：", "到：", "操作员："};
    DayBoxes boxes{};
    for (int i : {From, To, Operator}) {
        const auto [caption, box] = ui::lineEntry(entries, i, {QString::fromUtf8(captions[i])});
        boxes[size_t(i)] = box;
        row->addWidget(caption);
        row->addWidget(box);
    }
    return boxes;
}

void askOnEnter(const DayBoxes &boxes, QPushButton *button)
{
    // Clicks the button rather than calling a handler, so Enter does nothing while the button is
    // disabled.
    for (QLineEdit *box : boxes)
        QObject::connect(box, &QLineEdit::returnPressed, button, &QPushButton::click);
}

std::optional<payments::store::PaymentDays> typedPaymentDays(const DayBoxes &boxes)
{
    // Both dates are read together, since an end before the start shows only when they are
    // compared. The operator is trimmed, so spaces alone count as empty.
    const std::optional<dayrange::Days> typed = dayrange::typedDays(boxes[From], boxes[To]);
    if (!typed)
        return std::nullopt;
    payments::store::PaymentDays days;
    days.from = typed->from;
    days.to = typed->to;
    days.operatorName = boxes[Operator]->text().trimmed();
    return days;
}

} // namespace fees
