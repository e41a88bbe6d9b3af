/*
 * Decides which grid texts are numbers or dates, and fits names and widths to Excel. Typing goes
 * column by column: the predicates scan the rows first and typeCells converts in a second pass,
 * since one odd cell can leave a whole column as text. Both passes skip the same cells and share
 * parseNumber, so the second can convert what the first accepted without checking again. Each cell
 * keeps its original text.
 */
#include "platform/sheet/sheet.h"

#include "platform/dates.h"

#include <QRegularExpression>

namespace sheet {

namespace {

const QChar yuanSign(0xFFE5);

// ASCII digits only, and at least one: parseNumber relies on this to turn down "5." and ".5".
bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A plain whole number, without sign or currency, that reads like a code rather than a quantity.
bool looksLikeCode(const QString &text)
{
    if (!isDigits(text))
        return false;
    // "007" and "123456" read as codes; "0" and "12345" do not.
    return (text.size() > 1 && text.front() == QLatin1Char('0')) || text.size() >= 6;
}

// The caption of a figure beside it in a totals row ("累计交费："): it says nothing of its column's kind.
bool isLabel(const QString &text)
{
    return text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':'));
}

// An amount with the yuan sign is money wherever it stands.
bool isMoney(const QString &text)
{
    return text.contains(yuanSign) && parseNumber(text);
}

bool isNumericColumn(const Table &table, size_t col)
{
    bool filled = false;
    bool codes = false;
    bool fractionsOrMoney = false;
    for (const auto &row : table.rows) {
        const QString text = row[col].text.trimmed();
        if (text.isEmpty() || isLabel(text))
            continue;
        filled = true;
        const auto number = parseNumber(text);
        if (!number)
            return false;
        codes = codes || looksLikeCode(text);
        // "100000" alone looks like a code, but with "2500.00" below it the column is numeric.
        fractionsOrMoney = fractionsOrMoney || !isDigits(text);
    }
    // A code column with a sum or a decimal in it is still a column of quantities.
    return filled && (!codes || fractionsOrMoney);
}

bool isDateColumn(const Table &table, size_t col)
{
    bool filled = false;
    for (const auto &row : table.rows) {
        const QString text = row[col].text.trimmed();
        if (text.isEmpty() || isLabel(text))
            continue;
        filled = true;
        if (!text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('-')))
            return false;
        if (!dates::fromText(text))
            return false;
    }
    // False for a column of nothing but blanks and captions.
    return filled;
}

} // namespace

std::optional<ParsedNumber> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    // The longer ending goes first: chopping only "元" from "100 元" would leave a space that
    // isDigits rejects.
    if (t.endsWith(QStringLiteral(" 元")))
        t.chop(2);
    else if (t.endsWith(QStringLiteral("元")))
        t.chop(1);
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    if (t.startsWith(yuanSign))
        t.remove(0, 1);
    // Only one minus is taken, so "-￥-5" keeps its second and is no number.
    if (!negative && t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? QStringView(t) : QStringView(t).left(point);
    const QStringView fraction = point < 0 ? QStringView() : QStringView(t).mid(point + 1);
    // A double keeps 15 decimal digits faithfully; both sides of the point count, leading zeros
    // too.
    if (!isDigits(whole) || (point >= 0 && !isDigits(fraction)) || whole.size() + fraction.size() > 15)
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return ParsedNumber{negative ? -value : value, int(fraction.size())};
}

void typeCells(Table &table)
{
    for (size_t col = 0; col < table.columns.size(); ++col) {
        const bool numeric = isNumericColumn(table, col);
        // Numeric wins, as negative amounts also contain "-".
        const bool dated = !numeric && isDateColumn(table, col);
        for (auto &row : table.rows) {
            Cell &cell = row[col];
            const QString text = cell.text.trimmed();
            if (text.isEmpty() || isLabel(text))
                continue;
            // Either condition means parseNumber has already accepted this text, so the
            // dereference below holds.
            if (numeric || isMoney(text)) {
                const ParsedNumber number = *parseNumber(cell.text);
                cell.kind = Kind::Number;
                cell.number = number.value;
                cell.decimals = number.decimals;
            } else if (dated) {
                cell.kind = Kind::Date;
                cell.date = *dates::fromText(cell.text);
            }
        }
    }
}

QString sheetName(const QString &name)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString fit = name.trimmed();
    fit.replace(forbidden, QStringLiteral("_"));
    while (fit.startsWith(QLatin1Char('\'')))
        fit.remove(0, 1);
    // Cut before the trailing apostrophes go, because the cut itself can leave one at the end.
    fit = fit.left(31);
    while (fit.endsWith(QLatin1Char('\'')))
        fit.chop(1);
    return fit.isEmpty() ? QStringLiteral("Sheet1") : fit;
}

double widthFromTwips(int twips)
{
    // 2100 twips give 20 characters; zero or negative widths become 1, so the column stays
    // visible.
    return qMax(1.0, twips / 105.0);
}

} // namespace sheet
