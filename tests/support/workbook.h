#pragma once

#include "tests/support/testdatabase.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ui {
class Grid;
} // namespace ui

// A workbook as Python's openpyxl reads it back: what Excel would find in it, not what we meant to
// write. Each value is "s:text", "n:2500" / "n:76.7", "d:2024-09-01" or "" (see readxlsx.py).
struct Workbook
{
    QStringList sheets;
    QString freeze;
    Rows values;
    // Font colours as "FFRRGGBB", "" for the ordinary colour.
    Rows colors;
    Rows formats;
    QList<QList<bool>> bold;
    QList<double> widths;
};

// Fails the current test (and answers an empty workbook) when the file cannot be read.
Workbook readWorkbook(const QString &path);

// Exports the grid through its context menu entry, answering the save dialog with path and the
// message that follows with OK; that message must tell of rowCount rows.
void exportFromContextMenu(ui::Grid *grid, const QString &path, int rowCount);
