#pragma once

#include "platform/sheet/sheet.h"

#include <QString>

#include <functional>
#include <optional>

// Writing a table to a file the office opens in Excel or WPS. Either writer puts the whole file under
// a temporary name beside the chosen one and renames it into place only when it is complete, so a
// failed or cancelled export leaves no half-written file and an earlier file of that name intact.
namespace sheet {

// Called after each block of rows with the number of rows written so far; false cancels.
using Progress = std::function<bool(qsizetype rowsWritten)>;

// A text that no cell of a workbook can hold, and where it stands.
struct Misfit
{
    // Excel's limit on the text of one cell, counted as Excel and QString count it, in UTF-16 units.
    static constexpr qsizetype longest = 32767;

    enum Kind { TooLong, Nul };
    Kind kind;
    // Counted from the first data row, which is 1.
    qsizetype row;
    // The header of its column.
    QString column;
    qsizetype length;
};

struct WriteResult
{
    enum Status { Written, Cancelled, Failed };
    Status status = Failed;
    // Why the file could not be written (the system's words), for Failed, unless a cell could not
    // hold its text.
    QString reason;
    std::optional<Misfit> misfit = std::nullopt;
    bool ok() const { return status == Written; }
};

// An Excel workbook of one sheet named after the table: the header row in bold and frozen, numbers as
// numbers with the decimals the grid showed, dates as dates (yyyy/m/d), coloured cells in their
// colour, the columns as wide as the table says. A text that no cell can hold (over 32,767
// characters, or with a NUL) fails the whole file before anything is written, with the misfit: a cell
// written empty or cut short would pass for the data.
WriteResult writeXlsx(const Table &table, const QString &path, const Progress &progress = {});
// Comma-separated values in UTF-8 with a byte-order mark (so that Excel and WPS take the Chinese as
// such), lines ended by CR LF, fields quoted where they hold a comma, quote or line break; numbers
// without "￥" or " 元", dates as yyyy-MM-dd. A text that a spreadsheet would read as a number or a
// date (only digits and + - . , / : e E %, as telephone and student numbers are) is written as the
// formula ="…" of that one string, so that it opens as the same text. A text beginning with "=", "+", "-",
// "@", a tab or a carriage return gets an apostrophe in front, so that the spreadsheet shows it rather than
// runs it as a formula; numbers and dates are written as they are.
WriteResult writeCsv(const Table &table, const QString &path, const Progress &progress = {});

// How many rows go between two calls of the progress.
inline constexpr qsizetype progressStep = 500;

} // namespace sheet
