#pragma once

#include "platform/sheet/sheet.h"

#include <QString>

namespace ui {

class Grid;

// What a grid shows, as a table for a workbook: its header row (the fixed row) and data columns (not
// the fixed margin column, nor a column drawn zero wide), its data rows without the empty rows a
// screen keeps below them, each cell's text and colour, the widths as the grid draws them; numbers
// and dates typed (sheet::typeCells). The sheet is named `name`.
sheet::Table gridTable(const Grid *grid, const QString &name);

} // namespace ui
