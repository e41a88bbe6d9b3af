/*
 * Turns a grid into a workbook table: it picks the columns, writes their headings and widths, then
 * copies the rows that hold text. One column list serves all these steps, which keeps headings and
 * cells aligned.
 */
#include "platform/ui/gridexport.h"

#include "platform/ui/grid.h"

namespace ui {

namespace {

bool isEmptyRow(const Grid *grid, int row, const std::vector<int> &cols)
{
    // Text in a column that is not exported does not count, so such a row is skipped too.
    for (const int col : cols)
        if (!grid->text(row, col).trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

sheet::Table gridTable(const Grid *grid, const QString &name)
{
    sheet::Table table;
    table.name = name;
    std::vector<int> cols;
    for (int col = grid->fixedCols(); col < grid->cols(); ++col)
        if (grid->colWidthTwips(col) > 0)
            cols.push_back(col);
    for (const int col : cols)
        table.columns.push_back({grid->fixedRows() > 0 ? grid->text(0, col) : QString(),
                                 sheet::widthFromTwips(grid->colWidthTwips(col))});
    for (int row = grid->fixedRows(); row < grid->rows(); ++row) {
        if (isEmptyRow(grid, row, cols))
            continue;
        std::vector<sheet::Cell> cells;
        cells.reserve(cols.size());
        for (const int col : cols) {
            sheet::Cell cell = sheet::textCell(grid->text(row, col));
            // The mask drops the alpha byte: 0xFFFF0000 becomes 0xFF0000.
            if (const QColor color = grid->cellForeground(row, col); color.isValid())
                cell.rgb = quint32(color.rgb() & 0xFFFFFFu);
            cells.push_back(std::move(cell));
        }
        table.rows.push_back(std::move(cells));
    }
    // Typing comes last, when the table holds all its rows.
    sheet::typeCells(table);
    return table;
}

} // namespace ui
