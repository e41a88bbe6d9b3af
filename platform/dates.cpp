#include "platform/dates.h"

#include <QLocale>
#include <QRegularExpression>

#include <vector>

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

// The default locale's short form taken apart once. A grid of a grade shows thousands of dates, and
// the locale looks its form up and parses it again for each; a form of day, month and year numbers
// between fixed characters is written here, digit by digit, as the locale writes it. Any other form
// (names of months or days, quoted text, other digits) the locale writes itself.
class ShortForm
{
public:
    explicit ShortForm(const QLocale &locale) : locale_(locale)
    {
        const QString form = locale.dateFormat(QLocale::ShortFormat);
        plain_ = locale.zeroDigit() == QLatin1String("0");
        for (qsizetype at = 0; plain_ && at < form.size();) {
            const QChar c = form.at(at);
            qsizetype run = 1;
            while (at + run < form.size() && form.at(at + run) == c)
                ++run;
            if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
                const bool year = c == QLatin1Char('y');
                plain_ = year ? run == 2 || run == 4 : run <= 2;
                parts_.push_back({c, int(run), {}});
            } else if (c == QLatin1Char('\'') || (c.isLetter() && c.unicode() < 0x80)) {
                plain_ = false;
            } else if (!parts_.empty() && parts_.back().field.isNull()) {
                parts_.back().literal += form.mid(at, run);
            } else {
                parts_.push_back({QChar(), 0, form.mid(at, run)});
            }
            at += run;
        }
    }

    const QLocale &locale() const { return locale_; }

    QString write(const QDate &date) const
    {
        // The years every stored date lies in; the locale writes any other.
        if (!plain_ || date.year() < 1000 || date.year() > 9999)
            return locale_.toString(date, QLocale::ShortFormat);
        QString text;
        text.reserve(16);
        for (const Part &part : parts_) {
            if (part.field == QLatin1Char('d'))
                appendNumber(text, date.day(), part.width);
            else if (part.field == QLatin1Char('M'))
                appendNumber(text, date.month(), part.width);
            else if (part.field == QLatin1Char('y'))
                appendNumber(text, part.width == 2 ? date.year() % 100 : date.year(), part.width);
            else
                text += part.literal;
        }
        return text;
    }

private:
    // A field of the form: its letter and how often it stands, or a run of fixed characters.
    struct Part
    {
        QChar field;
        int width;
        QString literal;
    };

    // At least `digits` digits, zeros in front.
    static void appendNumber(QString &text, int number, int digits)
    {
        char written[8];
        int count = 0;
        do {
            written[count++] = char('0' + number % 10);
            number /= 10;
        } while (number > 0);
        for (int pad = count; pad < digits; ++pad)
            text += QLatin1Char('0');
        while (count > 0)
            text += QLatin1Char(written[--count]);
    }

    QLocale locale_;
    std::vector<Part> parts_;
    bool plain_ = true;
};

} // namespace

QString shortText(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Taken apart again when the default locale changes.
    static ShortForm form{QLocale()};
    if (const QLocale locale; locale != form.locale())
        form = ShortForm(locale);
    return form.write(date);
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
