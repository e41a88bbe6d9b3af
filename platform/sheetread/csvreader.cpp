#include "platform/sheetread/sheetreader.h"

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

bool rowIsEmpty(const Row &row)
{
    for (const Cell &cell : row)
        if (!cell.text.isEmpty())
            return false;
    return true;
}

} // namespace

Read readCsv(const QByteArray &bytes)
{
    Read read;
    read.sheet.sheetNames = QStringList{QString()};
    bool known = false;
    const QString text = decoded(bytes, &known);
    if (!known) {
        read.refusal =
            QStringLiteral("文件的编码无法识别：请用 Excel 或 WPS 另存为“CSV UTF-8”或 .xlsx 后再导入。");
        return read;
    }
    const QChar separator = separatorOf(text);
    Row row;
    QString cell;
    bool quoted = false;
    const auto endCell = [&] {
        // A code the program's own export kept as text: ="0519…".
        if (cell.size() >= 3 && cell.startsWith(QLatin1String("=\"")) && cell.endsWith(QLatin1Char('"')))
            cell = cell.mid(2, cell.size() - 3);
        row.append({cell, false});
        cell.clear();
    };
    const auto endRow = [&] {
        endCell();
        if (!rowIsEmpty(row))
            read.sheet.rows.append(row);
        row.clear();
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
        if (cell.size() > maxCellLength) {
            read.refusal = QStringLiteral("第 %1 行有一个单元格超过 %2 个字符。")
                               .arg(read.sheet.rows.size() + 1)
                               .arg(maxCellLength);
            return read;
        }
        if (read.sheet.rows.size() > maxRows) {
            read.refusal = QStringLiteral("文件超过 %1 行，不能一次导入。").arg(maxRows);
            return read;
        }
    }
    if (!cell.isEmpty() || !row.isEmpty())
        endRow();
    return read;
}

} // namespace sheetread
