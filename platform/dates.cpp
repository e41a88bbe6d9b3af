#include "platform/dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace dates {

namespace {

constexpr int firstYearOfLastCentury = 30;
// No birth, enrolment or payment date lies outside these years. Anything else is a slip at the keyboard
// (a stray minus sign before the year, a digit too many), and the operator is told as for any other
// text that is no date.
constexpr int firstYear = 1900;
constexpr int lastYear = 2099;

int fullYear(int year, qsizetype digitCount)
{
    if (digitCount != 2)
        return year;
    return year < firstYearOfLastCentury ? 2000 + year : 1900 + year;
}

std::optional<QDate> validDate(int year, int month, int day)
{
    if (!QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

// m-d-yy, m/d/yy, m-d-yyyy, m/d/yyyy; the same separator twice.
std::optional<QDate> fromMonthFirst(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,2})([-/])([0-9]{1,2})\\2([0-9]{4}|[0-9]{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString year = match.captured(4);
    return validDate(fullYear(year.toInt(), year.size()), match.captured(1).toInt(),
                     match.captured(3).toInt());
}

// yyyy-m-d, yyyy/m/d.
std::optional<QDate> fromYearFirst(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{4})([-/])([0-9]{1,2})\\2([0-9]{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return validDate(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
}

// Qt reads a two-digit year of a locale format as 1900-1999; bring it onto the same century rule as
// the numeric forms so that a date means the same however it was typed.
std::optional<QDate> fromLocaleShortForm(const QString &text)
{
    const QLocale locale;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text, format);
    if (!date.isValid())
        return std::nullopt;
    const bool twoDigitYear =
        !format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy"));
    if (twoDigitYear && date.year() < 1900 + firstYearOfLastCentury)
        date = date.addYears(100);
    return date;
}

std::optional<QDate> fromAnyForm(const QString &trimmed)
{
    if (auto date = fromMonthFirst(trimmed))
        return date;
    if (auto date = fromYearFirst(trimmed))
        return date;
    return fromLocaleShortForm(trimmed);
}

} // namespace

QString shortText(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

std::optional<QDate> fromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const std::optional<QDate> date = fromAnyForm(trimmed);
    if (!date || date->year() < firstYear || date->year() > lastYear)
        return std::nullopt;
    return date;
}

QDate fromStored(const QVariant &stored)
{
    if (stored.isNull())
        return {};
    switch (stored.typeId()) {
    case QMetaType::QDate:
        return stored.toDate();
    case QMetaType::QDateTime:
        return stored.toDateTime().date();
    default: {
        // Dates are stored as ISO text; only older or hand-made rows need the general reading.
        const QString text = stored.toString();
        const QDate iso = QDate::fromString(text, Qt::ISODate);
        return iso.isValid() ? iso : fromText(text).value_or(QDate());
    }
    }
}

QString storedAsShortText(const QVariant &stored)
{
    return shortText(fromStored(stored));
}

} // namespace dates
