#include "platform/numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace numbers {

namespace {

// A number as written in decimal: its significant digits and the power of ten of the first one,
// so that rounding and layout work on the digits the operator would see, not on binary fractions.
struct DecimalDigits
{
    bool negative = false;
    std::string digits; // no point; empty or all zeros for zero
    int exponent = 0;
};

// Reads the "-d.ddde+XX" form that printf("%e") and std::to_chars(scientific) write.
DecimalDigits fromScientific(std::string_view written)
{
    DecimalDigits number;
    if (!written.empty() && written.front() == '-') {
        number.negative = true;
        written.remove_prefix(1);
    }
    const std::size_t exponentMark = written.find('e');
    for (const char c : written.substr(0, exponentMark)) {
        if (c != '.')
            number.digits.push_back(c);
    }
    std::string_view exponentText = written.substr(exponentMark + 1);
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), number.exponent);
    return number;
}

DecimalDigits fifteenSignificantDigits(double number)
{
    char written[32];
    std::snprintf(written, sizeof written, "%.14e", number);
    return fromScientific(written);
}

DecimalDigits shortestDigits(float number)
{
    char written[32];
    const auto end =
        std::to_chars(written, written + sizeof written, number, std::chars_format::scientific).ptr;
    return fromScientific(std::string_view(written, static_cast<std::size_t>(end - written)));
}

void dropTrailingZeros(std::string &digits)
{
    const std::size_t lastNonZero = digits.find_last_not_of('0');
    digits.erase(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
}

// Adds one unit in the last place of a string of decimal digits.
void incrementLastDigit(std::string &digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Plain notation for ordinary magnitudes, the same range in which printf's %g stays plain.
QString layout(DecimalDigits number)
{
    dropTrailingZeros(number.digits);
    if (number.digits.empty())
        return QStringLiteral("0");
    std::string written = number.negative ? "-" : "";
    const int digitCount = static_cast<int>(number.digits.size());
    if (number.exponent < -4 || number.exponent >= 15) {
        written += number.digits.front();
        if (digitCount > 1)
            written += '.' + number.digits.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "e%+03d", number.exponent);
        written += exponentText;
    } else if (number.exponent < 0) {
        written += "0." + std::string(static_cast<std::size_t>(-number.exponent - 1), '0') + number.digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(number.exponent + 1);
        if (number.digits.size() <= integerDigits) {
            written += number.digits + std::string(integerDigits - number.digits.size(), '0');
        } else {
            written += number.digits.substr(0, integerDigits) + '.' + number.digits.substr(integerDigits);
        }
    }
    return QString::fromStdString(written);
}

// Two decimals of a finite amount, rounded on the digits of its 15-significant-digit text.
QString decimalMoney(double amount)
{
    const DecimalDigits number = fifteenSignificantDigits(amount);
    // The digits of amount x 100 are those with power of ten >= -2; the next one decides the rounding.
    const int centDigitCount = number.exponent + 3;
    const auto keptDigits = static_cast<std::size_t>(std::max(centDigitCount, 0));
    std::string cents = number.digits.substr(0, keptDigits);
    cents.append(keptDigits - cents.size(), '0');
    const bool roundsUp = centDigitCount >= 0 &&
                          static_cast<std::size_t>(centDigitCount) < number.digits.size() &&
                          number.digits[static_cast<std::size_t>(centDigitCount)] >= '5';
    if (roundsUp)
        incrementLastDigit(cents);

    const std::size_t firstNonZero = cents.find_first_not_of('0');
    const bool isZero = firstNonZero == std::string::npos;
    cents.erase(0, isZero ? cents.size() : firstNonZero);
    if (cents.size() < 3)
        cents.insert(0, 3 - cents.size(), '0');
    cents.insert(cents.size() - 2, 1, '.');
    if (number.negative && !isZero)
        cents.insert(0, 1, '-');
    return QString::fromStdString(cents);
}

// The size of an amount in fen; the most negative one too.
quint64 magnitudeOf(Fen amount)
{
    return amount < 0 ? 0 - static_cast<quint64>(amount) : static_cast<quint64>(amount);
}

// Below a billion yuan the 15-digit text differs from the amount by under a ten-thousandth of a fen,
// and the amount times 100 by far less: whenever that product is a thousandth of a fen or more away
// from a half, its nearest whole fen is the one the text rounds to. Only amounts that close to a half
// fen (2.005 stored as 2.00499999…) need the text.
std::optional<Fen> plainlyNearestFen(double yuan)
{
    if (!(std::fabs(yuan) < 1e9))
        return std::nullopt;
    const double cents = yuan * 100;
    const double below = std::floor(cents);
    const double above = cents - below;
    if (std::fabs(above - 0.5) < 1e-3)
        return std::nullopt;
    return static_cast<Fen>(above < 0.5 ? below : below + 1);
}

// The amount's yuan, a point and its two fen digits, with a minus sign before a negative amount and
// a comma between groups of three digits of yuan when asked.
QString fenFigures(Fen amount, bool grouped)
{
    const quint64 magnitude = magnitudeOf(amount);
    char yuan[32];
    const char *const yuanEnd = std::to_chars(yuan, yuan + sizeof yuan, magnitude / 100).ptr;
    const auto yuanDigits = static_cast<int>(yuanEnd - yuan);
    char written[48];
    char *out = written;
    if (amount < 0)
        *out++ = '-';
    for (int i = 0; i < yuanDigits; ++i) {
        if (grouped && i > 0 && (yuanDigits - i) % 3 == 0)
            *out++ = ',';
        *out++ = yuan[i];
    }
    const auto fen = static_cast<int>(magnitude % 100);
    *out++ = '.';
    *out++ = char('0' + fen / 10);
    *out++ = char('0' + fen % 10);
    return QString::fromLatin1(written, out - written);
}

} // namespace

double val(const QString &text)
{
    // Unicode properties so that an ideographic space counts as a blank too.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+))"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0;
    const double number = match.captured(1).toDouble();
    return std::isfinite(number) ? number : 0;
}

std::optional<double> parseAmount(const QString &text)
{
    // ASCII digits only: QString::toDouble would take other scripts' digits, signs and exponents.
    static const QRegularExpression amount(QStringLiteral("^([0-9]+(\\.[0-9]{0,2})?|\\.[0-9]{1,2})$"));
    const QString written = text.trimmed();
    if (!amount.match(written).hasMatch())
        return std::nullopt;
    // Four hundred digits are digits too, but no amount a double holds.
    bool read = false;
    const double number = written.toDouble(&read);
    if (!read || !std::isfinite(number) || number > largestAmount)
        return std::nullopt;
    return number;
}

double fenDifference(double amount, double less)
{
    // Whole fen of amounts up to largestAmount stay far inside the integers a double holds exactly.
    return (std::round(amount * 100) - std::round(less * 100)) / 100;
}

QString money(double amount)
{
    if (!std::isfinite(amount))
        return text(amount);
    if (const std::optional<Fen> fen = plainlyNearestFen(amount))
        return moneyOfFen(*fen);
    return decimalMoney(amount);
}

QString text(double number)
{
    if (!std::isfinite(number))
        return QString::number(number);
    return layout(fifteenSignificantDigits(number));
}

QString fieldText(const QVariant &value)
{
    return value.typeId() == QMetaType::Double ? text(value.toDouble()) : value.toString();
}

QString singleText(float number)
{
    if (!std::isfinite(number))
        return QString::number(number);
    return layout(shortestDigits(number));
}

namespace {

const QString capitalDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

// The whole yuan, decimal digits without leading zeros: groups of four from the right
// under 万, 亿, 万亿; within and between the groups a run of zeros reads as one 零, none at the end.
QString capitalYuan(const QString &digits)
{
    static const QString places[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"),
                                     QStringLiteral("仟")};
    static const QString groups[] = {QString(), QStringLiteral("万"), QStringLiteral("亿"),
                                     QStringLiteral("万亿")};
    QString words;
    bool zeroPending = false;
    const auto count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype power = count - 1 - i;
        const int digit = digits[i].digitValue();
        if (digit == 0) {
            zeroPending = !words.isEmpty();
        } else {
            if (zeroPending)
                words += capitalDigits[0];
            zeroPending = false;
            words += capitalDigits[digit] + places[power % 4];
        }
        // A group's name stands after it when the group has a digit; the zeros of a whole group are one 零.
        if (power % 4 == 0 && power > 0) {
            const qsizetype groupStart = std::max<qsizetype>(0, i - 3);
            if (digits.mid(groupStart, i - groupStart + 1).toInt() != 0)
                words += groups[std::min<qsizetype>(power / 4, 3)];
        }
    }
    return words;
}

} // namespace

namespace {

// Ten thousand 万亿 yuan, the first amount whose groups of four digits have no name.
constexpr double namedGroupsEnd = 1e16;
constexpr quint64 namedGroupsEndFen = 1'000'000'000'000'000'000;

} // namespace

Fen fenOf(double yuan)
{
    if (const std::optional<Fen> fen = plainlyNearestFen(yuan))
        return *fen;
    // money() rounds on the digits the operator sees; reading its text back keeps the two alike.
    QString figures = decimalMoney(yuan);
    figures.remove(QLatin1Char('.'));
    return figures.toLongLong();
}

QString moneyOfFen(Fen amount)
{
    return fenFigures(amount, false);
}

QString groupedMoney(Fen amount)
{
    return fenFigures(amount, true);
}

QString chineseCapitalOfFen(Fen amount)
{
    const quint64 magnitude = magnitudeOf(amount);
    if (magnitude >= namedGroupsEndFen)
        return QString();
    const quint64 wholeYuan = magnitude / 100;
    const QString yuan = wholeYuan == 0 ? QString() : QString::number(wholeYuan);
    const auto jiao = static_cast<int>(magnitude / 10 % 10);
    const auto fen = static_cast<int>(magnitude % 10);
    QString words = amount < 0 ? QStringLiteral("负") : QString();
    if (!yuan.isEmpty())
        words += capitalYuan(yuan) + QStringLiteral("圆");
    if (jiao == 0 && fen == 0)
        return yuan.isEmpty() ? QStringLiteral("零圆整") : words + QStringLiteral("整");
    if (jiao != 0)
        words += capitalDigits[jiao] + QStringLiteral("角");
    else if (!yuan.isEmpty())
        words += capitalDigits[0];
    if (fen != 0)
        words += capitalDigits[fen] + QStringLiteral("分");
    return words;
}

QString chineseCapital(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= namedGroupsEnd)
        return QString();
    return chineseCapitalOfFen(fenOf(amount));
}

} // namespace numbers
