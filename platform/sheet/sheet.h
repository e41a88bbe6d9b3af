#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// A table as it goes into a workbook or a CSV file: a header row, data rows of typed cells, column
// widths. Built from what a grid shows, where everything is text; typeCells() then decides which
// columns hold numbers and which dates, so that a spreadsheet can add up money and sort by date.
namespace sheet {

enum class Kind { Text, Number, Date };

struct Cell
{
    QString text;
    Kind kind = Kind::Text;
    double number = 0;
    // Digits after the point as the grid wrote them, so that "2500.00" stays "2500.00" in Excel.
    int decimals = 0;
    QDate date;
    // 0xRRGGBB; none for the ordinary text colour.
    std::optional<quint32> rgb;
};

inline Cell textCell(const QString &text)
{
    Cell cell;
    cell.text = text;
    return cell;
}

struct Column
{
    QString header;
    // In Excel's character widths.
    double width = 8.43;
};

struct Table
{
    // The sheet's name, before it is made fit for Excel (see sheetName()).
    QString name;
    std::vector<Column> columns;
    // Each row has one cell per column.
    std::vector<std::vector<Cell>> rows;
};

// The number in an amount or score as the grids write them: optional sign, digits, an optional point
// and decimals, a "￥" before or after the sign ("￥2500.00", "-￥100.00", "￥-100.00") and a " 元"
// after it. Anything else is no number.
struct ParsedNumber
{
    double value;
    int decimals;
};
std::optional<ParsedNumber> parseNumber(const QString &text);

// Turns text cells into numbers or dates, column by column. A column is numeric when every filled
// cell reads as a number, except a column of plain whole numbers that looks like codes (one with a
// leading zero, or six digits or more: student numbers, postal codes, telephone numbers), which stays
// text so that nothing is lost. A column is of dates when every filled cell reads as a date written
// with "/" or "-". A caption ending in a colon ("累计交费：") does not count, and stays text; an amount
// with "￥" is a number in any column. Other cells, and empty ones, stay text.
void typeCells(Table &table);

// Excel's limits on a sheet's name: at most 31 characters, none of []:*?/\, no leading or trailing
// apostrophe, not empty. The characters that may not stand become "_".
QString sheetName(const QString &name);

// Grid widths in twips to Excel's character widths (one character of the default font is about
// 7 pixels, 105 twips at 96 DPI).
double widthFromTwips(int twips);

} // namespace sheet
