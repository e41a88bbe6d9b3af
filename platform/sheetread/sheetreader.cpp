#include "platform/sheetread/formats.h"

#include <QFile>

#include <cmath>

namespace sheetread {

namespace detail {

QString cellFault(const QString &text, int rowNumber)
{
    if (text.size() > maxCellLength)
        return QStringLiteral("第 %1 行有一个单元格超过 %2 个字符。").arg(rowNumber).arg(maxCellLength);
    // Tabs and line breaks are typed into cells; NUL and the other control characters never are, and a
    // name or number holding one would be stored unseen.
    for (const QChar c : text)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
             c != QLatin1Char('\r')) ||
            c.unicode() == 0x7F)
            return QStringLiteral(
                       "第 %1 行有一个单元格含有控制字符（U+%2），无法导入：请在表格中删去后再导入。")
                .arg(rowNumber)
                .arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return {};
}

bool Rows::append(Row row)
{
    while (!row.isEmpty() && row.constLast().text.isEmpty())
        row.removeLast();
    for (const Cell &cell : row)
        length_ += cell.text.size();
    if (length_ > maxSheetText)
        return false;
    if (!row.isEmpty())
        sheet_.rows.append(row);
    return true;
}

QString tooMuchText()
{
    return QStringLiteral("工作表中的文字超过 %1 万字，不是一份正常的名单，没有导入。")
        .arg(maxSheetText / 10000);
}

Read refused(const QString &reason)
{
    Read read;
    read.refusal = reason;
    return read;
}

Read refused(const char *reason)
{
    return refused(QString::fromUtf8(reason));
}

} // namespace detail

Cell numberCell(const QString &stored)
{
    bool isNumber = false;
    const double value = stored.toDouble(&isNumber);
    if (!isNumber)
        return {stored, false};
    // 15 digits are what a spreadsheet keeps: past them an identity number has been rounded already.
    if (std::fabs(value) >= 1e15 && value == std::floor(value))
        return {QString::number(value, 'f', 0), true};
    if (value == std::floor(value))
        return {QString::number(qint64(value)), false};
    return {QString::number(value, 'g', 15), false};
}

namespace {

Read readByContent(const QString &path, const QString &sheetName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return detail::refused(QStringLiteral("无法打开文件：%1").arg(file.errorString()));
    const QByteArray start = file.peek(8);
    if (start.startsWith("PK\x03\x04"))
        return detail::readXlsx(path, sheetName);
    if (file.size() > maxExpandedBytes)
        return detail::refused(
            QStringLiteral("文件超过 %1 MB，不是一份正常的名单。").arg(maxExpandedBytes / 1024 / 1024));
    // A compound file: an .xls, a workbook under a password, or another program's document.
    if (start.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return detail::readXls(path, sheetName);
    if (start.startsWith("%PDF") || start.contains('\0'))
        return detail::refused(detail::notASpreadsheet);
    return readCsv(file.readAll());
}

} // namespace

Read readFile(const QString &path, const QString &sheetName)
{
    Read read = readByContent(path, sheetName);
    // A refused file gives no rows, not the ones read before the refusal.
    if (!read.ok())
        read.sheet.rows.clear();
    return read;
}

} // namespace sheetread
