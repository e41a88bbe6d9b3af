/*
 * Reads a pair of date boxes into a range, from box first, stopping at the first box at fault so
 * that one message appears.
 */
#include "shell/dayrange.h"

#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/ui/entries.h"

#include <QLineEdit>

namespace dayrange {

namespace {

// False after the message; an empty box leaves day as it is (open).
bool readDay(QLineEdit *box, QDate &day)
{
    const QString typed = box->text().trimmed();
    if (typed.isEmpty())
        return true;
    // Blank text has already returned, so a failed read here means wrong typing.
    const std::optional<QDate> read = dates::fromText(typed);
    if (!read) {
        ui::refuse(QStringLiteral("请输入正确的日期，例如 2008-9-1！"), msg::Icon::Warning,
                   QStringLiteral("警告"), box);
        return false;
    }
    day = *read;
    return true;
}

} // namespace

std::optional<Days> typedDays(QLineEdit *from, QLineEdit *to)
{
    Days days;
    if (!readDay(from, days.from) || !readDay(to, days.to))
        return std::nullopt;
    // An open end is an invalid QDate, which sorts before valid ones; without both checks an empty
    // end box would be refused. Equal days pass.
    if (days.from.isValid() && days.to.isValid() && days.to < days.from) {
        ui::refuse(QStringLiteral("截止日期不能早于起始日期！"), msg::Icon::Warning, QStringLiteral("警告"),
                   to);
        return std::nullopt;
    }
    return days;
}

} // namespace dayrange
