#include "platform/sheetread/formats.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace sheetread {

namespace {

QString decoded(const QByteArray &bytes, bool *known)
{
    *known = true;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder chinese("GB18030", QStringDecoder::Flag::Stateless);
    text = chinese(bytes);
    *known = chinese.isValid() && !chinese.hasError();
    return text;
}

QChar separatorOf(const QString &text)
{
    const QString firstLine = text.left(text.indexOf(QLatin1Char('\n')));
    return firstLine.count(QLatin1Char('\t')) > firstLine.count(QLatin1Char(',')) ? QLatin1Char('\t')
                                                                                  : QLatin1Char(',');
}

// A number the spreadsheet showed in exponent form (1.10101200803091E+17): too wide for its column,
// so what was saved is its rounded form, never the digits typed. Digits alone are left as written,
// leading zeros and all.
bool isShownAsExponent(const QString &cell)
{
    static const QRegularExpression exponent(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?[eE][+-]?[0-9]+$"));
    return exponent.match(cell).hasMatch();
}

} // namespace

Read readCsv(const QByteArray &bytes)
{
    Read read;
    read.sheet.sheetNames = QStringList{QString()};
    bool known = false;
    const QString text = decoded(bytes, &known);
    if (!known)
        return detail::refused("文件的编码无法识别：请用 Excel 或 WPS 另存为“CSV UTF-8”或 .xlsx 后再导入。");
    const QChar separator = separatorOf(text);
    Row row;
    QString cell;
    QString fault;
    bool quoted = false;
    // The line the cell began on, as a spreadsheet numbers it: a quoted line break starts no row.
    int lineNumber = 1;
    int rowNumber = 1;
    const auto endCell = [&] {
        // A code the program's own export kept as text: ="0519…".
        if (cell.size() >= 3 && cell.startsWith(QLatin1String("=\"")) && cell.endsWith(QLatin1Char('"')))
            cell = cell.mid(2, cell.size() - 3);
        if (fault.isEmpty())
            fault = detail::cellFault(cell, rowNumber);
        row.append(isShownAsExponent(cell) ? numberCell(cell) : Cell{cell, false});
        cell.clear();
    };
    detail::Rows rows(read.sheet);
    const auto endRow = [&] {
        endCell();
        if (!rows.append(row) && fault.isEmpty())
            fault = detail::tooMuchText();
        row.clear();
        rowNumber = lineNumber + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == QLatin1Char('\n')) {
            if (cell.endsWith(QLatin1Char('\r')))
                cell.chop(1);
            endRow();
        } else {
            cell += c;
        }
        if (c == QLatin1Char('\n'))
            ++lineNumber;
        // Stops a cell that is too long as soon as it is, before the rest of it is gathered; the carriage
        // return of a line's end is no part of the cell, and the cell's own check runs when it ends.
        if (cell.size() > maxCellLength + 1)
            fault = detail::cellFault(cell, rowNumber);
        if (!fault.isEmpty())
            return detail::refused(fault);
        if (read.sheet.rows.size() > maxRows)
            return detail::refused(QStringLiteral("文件超过 %1 行，不能一次导入。").arg(maxRows));
    }
    if (!cell.isEmpty() || !row.isEmpty())
        endRow();
    if (!fault.isEmpty())
        return detail::refused(fault);
    return read;
}

} // namespace sheetread
