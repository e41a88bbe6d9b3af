/*
 * Keeps the tests and their values in step, so that the n-th value is bound to the n-th "?" of the
 * joined text.
 */
#include "platform/db/conditions.h"

namespace db {

QString literalPattern(const QString &text, QChar escape)
{
    QString pattern;
    // With the escape "!", the text "5%_a!" becomes "5!%!_a!!".
    for (const QChar c : text) {
        if (c == escape || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += escape;
        pattern += c;
    }
    return pattern;
}

void Conditions::add(const QString &condition, const QVariant &value)
{
    tests_ << condition;
    values_ << value;
}

Query Conditions::query(const QString &selectFrom, const QString &tail) const
{
    QString text = selectFrom;
    if (!tests_.isEmpty())
        text += QStringLiteral(" where ") + tests_.join(QStringLiteral(" and "));
    if (!tail.isEmpty())
        text += QLatin1Char(' ') + tail;
    return Query(text, values_);
}

} // namespace db
