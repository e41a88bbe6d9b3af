#pragma once

#include "platform/sheet/sheetfile.h"

#include <QString>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace ui {
class Grid;
} // namespace ui

// "导出到 Excel…" for the grids of the browsers and lists: from the grid's context menu and from the
// main window's menu for the grid of the active window.
namespace gridexport {

// Gives the grid its context menu: "复制" (the selected cells, as Ctrl+C does) and "导出到 Excel…".
// right (1 to 4) is the one its window is opened with; the menu command asks it afresh before
// exporting that grid.
void attach(ui::Grid *grid, int right);

// For a grid that shows the first part of its rows and fetches the rest as the operator scrolls: the
// step that fetches the rest before the grid is exported. It answers false, after a message of its
// own, when the grid cannot hold them all; nothing is exported then.
void fetchBeforeExport(ui::Grid *grid, std::function<bool()> fetchRest);

// The save dialog, then the file: .xlsx or .csv by the name chosen (or the type when the name has no
// suffix), a progress dialog for a long table, one message afterwards: where the rows went, or why
// the file could not be written.
void exportGrid(ui::Grid *grid);
// The same for a table made otherwise (the faulty rows of an import, as the office corrects them).
void exportTable(QWidget *parent, const sheet::Table &table, const QString &suggested);

// What the export does once the file is named: the grid's table written as .csv or .xlsx by the
// name's suffix, with the progress dialog for a long table; no message.
struct Written
{
    sheet::WriteResult result;
    qsizetype rows = 0;
};
Written writeGrid(ui::Grid *grid, const QString &path);

// The grid of the active child window that can be exported, with the right its window is opened with.
struct ActiveGrid
{
    ui::Grid *grid;
    int right;
};
std::optional<ActiveGrid> activeGrid();
// "当前窗口没有可导出的表格。"
void tellNothingToExport();

// The menu command "daochu": exports the active window's grid once the gate has let it through.
void defineCommands();

// The save dialog as the operator sees it, suggesting that file name in the last folder used.
QFileDialog *saveDialog(QWidget *parent, const QString &suggested);
// The name the dialog suggests for a grid: the window's name and the date and time.
QString suggestedName(const ui::Grid *grid);
// The window's name, which the sheet takes.
QString windowName(const ui::Grid *grid);

// Above this many rows the export shows its progress.
inline constexpr int progressAbove = 3000;

} // namespace gridexport
