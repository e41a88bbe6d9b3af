#include "platform/sheetread/formats.h"

#include <QFile>

#include <freexl.h>

#include <memory>

namespace sheetread {

namespace {

struct BookClose
{
    void operator()(const void *book) const { freexl_close(book); }
};

using Book = std::unique_ptr<const void, BookClose>;

// Excel keeps a workbook saved under a password as a compound file of two streams, the encryption's
// description and the encrypted zip; their names stand in the file's directory, whose entries are
// 128 bytes long and begin with the name in UTF-16.
bool holdsEncryptedPackage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    static const QByteArray name = [] {
        const QString text = QStringLiteral("EncryptedPackage");
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2) +
               QByteArray(2, '\0');
    }();
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1))
        if (at % 128 == 0)
            return true;
    return false;
}

QString textOf(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return QString::number(value.value.double_value, 'g', 17);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(value.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        // A date as the other formats give it; the time of day of a date cell is no part of an entry.
        return QString::fromUtf8(value.value.text_value).left(10);
    default:
        return {};
    }
}

Cell cellOf(const FreeXL_CellValue &value)
{
    const QString text = textOf(value);
    return value.type == FREEXL_CELL_INT || value.type == FREEXL_CELL_DOUBLE ? numberCell(text)
                                                                             : Cell{text, false};
}

} // namespace

Read detail::readXls(const QString &path, const QString &sheetName)
{
    const void *opened = nullptr;
    const int status = freexl_open(QFile::encodeName(path).constData(), &opened);
    const Book book(opened);
    if (status != FREEXL_OK) {
        if (holdsEncryptedPackage(path))
            return refused(passwordProtected);
        // A compound file that holds no workbook is another program's document.
        const bool foreign = status == FREEXL_BIFF_WORKBOOK_NOT_FOUND ||
                             status == FREEXL_INVALID_CFBF_HEADER || status == FREEXL_CFBF_INVALID_SIGNATURE;
        return refused(foreign ? notASpreadsheet : damaged);
    }
    unsigned int password = 0;
    if (freexl_get_info(opened, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
        password != FREEXL_BIFF_PLAIN)
        return refused(passwordProtected);

    Read read;
    unsigned int sheetCount = 0;
    freexl_get_info(opened, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
    int chosen = -1;
    for (unsigned int index = 0; index < sheetCount && index < 0x10000; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(opened, static_cast<unsigned short>(index), &name) != FREEXL_OK)
            return refused(damaged);
        read.sheet.sheetNames << QString::fromUtf8(name);
        // The library does not tell a hidden sheet from a shown one: the first is taken.
        if (chosen < 0 && (sheetName.isEmpty() || read.sheet.sheetNames.constLast() == sheetName))
            chosen = int(index);
    }
    if (chosen < 0)
        return refused(QStringLiteral("工作簿中没有可以导入的工作表。"));
    unsigned int lastRow = 0;
    unsigned short lastColumn = 0;
    if (freexl_select_active_worksheet(opened, static_cast<unsigned short>(chosen)) != FREEXL_OK ||
        freexl_worksheet_dimensions(opened, &lastRow, &lastColumn) != FREEXL_OK)
        return refused(damaged);
    if (lastRow > unsigned(maxRows))
        return refused(QStringLiteral("工作表超过 %1 行，不能一次导入。").arg(maxRows));
    for (unsigned int row = 0; row < lastRow; ++row) {
        Row cells;
        for (unsigned short column = 0; column < lastColumn; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(opened, row, column, &value) != FREEXL_OK)
                return refused(damaged);
            cells.append(cellOf(value));
            if (const QString fault = cellFault(cells.constLast().text, int(row) + 1); !fault.isEmpty())
                return refused(fault);
        }
        appendRow(read.sheet, cells);
    }
    return read;
}

} // namespace sheetread
