#include "fees/paymentdays.h"

#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/ui/entries.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fees {

DayBoxes addPaymentDayBoxes(QBoxLayout *row)
{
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
    for (QLineEdit *box : boxes)
        QObject::connect(box, &QLineEdit::returnPressed, button, &QPushButton::click);
}

std::optional<payments::store::PaymentDays> typedPaymentDays(const DayBoxes &boxes)
{
    payments::store::PaymentDays days;
    QDate *limits[] = {&days.from, &days.to};
    for (int i : {From, To}) {
        const QString typed = boxes[size_t(i)]->text().trimmed();
        if (typed.isEmpty())
            continue;
        const std::optional<QDate> day = dates::fromText(typed);
        if (!day) {
            ui::refuse(QStringLiteral("请输入正确的日期，例如 2008-9-1！"), msg::Icon::Warning,
                       QStringLiteral("警告"), boxes[size_t(i)]);
            return std::nullopt;
        }
        *limits[i] = *day;
    }
    if (days.from.isValid() && days.to.isValid() && days.to < days.from) {
        ui::refuse(QStringLiteral("截止日期不能早于起始日期！"), msg::Icon::Warning, QStringLiteral("警告"),
                   boxes[To]);
        return std::nullopt;
    }
    days.operatorName = boxes[Operator]->text().trimmed();
    return days;
}

} // namespace fees
