#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads the first table of a spreadsheet the office was handed — .xlsx, .xls or .csv — as rows of texts,
// the way the program itself would have written them. The file is outside input: it is read with
// limits and nothing it carries is run (formulas give their stored value, entity declarations are
// refused, never expanded).
namespace sheetread {

// Past these a file is refused, with the reason: a sheet of an intake never comes near them.
inline constexpr int maxRows = 20000;
inline constexpr qint64 maxExpandedBytes = 50 * 1024 * 1024;
inline constexpr int maxCellLength = 4000;
// Characters of all the cells of a sheet together.
inline constexpr qint64 maxSheetText = 20 * 1000 * 1000;

struct Cell
{
    QString text;
    // A number of more than 15 digits: the spreadsheet kept only an approximation of it.
    bool digitsLost = false;
};

using Row = QList<Cell>;

struct Sheet
{
    // The names of the workbook's sheets, in order (one, empty, for a CSV file).
    QStringList sheetNames;
    QList<Row> rows;
};

struct Read
{
    Sheet sheet;
    // Empty when the file was read; otherwise why it was not, in words for the operator.
    QString refusal;

    bool ok() const { return refusal.isEmpty(); }
};

// By the file's content, not its name: a zip is a workbook, a compound file an .xls (or a workbook
// under a password, refused), text is CSV. A workbook reads the sheet named; when none is, an .xlsx
// reads its first visible sheet and an .xls its first (libfreexl does not say which are hidden). Rows
// come without their trailing empty cells; rows of nothing are left out. A cell of more than
// maxCellLength characters or with a control character (other than a tab or line break) refuses the
// file, naming its row.
Read readFile(const QString &path, const QString &sheetName = {});

// CSV text: UTF-8 with or without a byte-order mark, or GB18030 (what Chinese Excel and WPS write)
// when the bytes are not UTF-8; commas or tabs, whichever the first line holds more of; quoted cells
// with doubled quotes and line breaks. A number shown in exponent form is read as the number it was.
Read readCsv(const QByteArray &bytes);

// The text of a number cell: whole numbers without ".0" or exponent, others in their shortest form.
Cell numberCell(const QString &stored);

} // namespace sheetread
