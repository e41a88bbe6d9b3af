#pragma once

#include "platform/db/query.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class RecordSet;
} // namespace db

namespace ui {
class Grid;
class KeyedTree;
class Screen;
} // namespace ui

// The steps the browsers' grids and trees are made of.
namespace browser {

// Rebuilds the tree: one root per grade in ascending order, keyed "年级", "年级1", "年级11" …, each
// with its classes in pinyin order as children without keys. An empty class table gives an
// empty tree.
void gradetree(ui::KeyedTree *tree);
// Widens the tree so that every node's text shows whole once its grade is expanded; the width the
// screen gave is the least it gets.
void widenTreeToText(ui::KeyedTree *tree, int leastWidth);

// A data column of a browser grid: its header and its width in twips.
struct GridColumn
{
    const char *header;
    int widthTwips;
    // Of the data cells; the header's is the grid's.
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The header procedure of a browser: every cell emptied, the narrow margin column 0 and one column
// per entry after it, one fixed header row, the data columns aligned as each says, the current row 1.
void layoutGrid(ui::Grid *grid, int marginTwips, const std::vector<GridColumn> &columns,
                Qt::Alignment headerAlignment = Qt::AlignLeft);

// Writes each distinct value once: the rows of a fill share a few dates and amounts, and writing one
// (a date in the locale's form, an amount with its currency) costs more than reading its row.
template <class Value> class WrittenOnce
{
public:
    explicit WrittenOnce(std::function<QString(const Value &)> write) : write_(std::move(write)) {}

    const QString &operator()(const Value &value)
    {
        auto known = written_.constFind(value);
        if (known == written_.cend())
            known = written_.insert(value, write_(value));
        return *known;
    }

private:
    std::function<QString(const Value &)> write_;
    QHash<Value, QString> written_;
};

// Writes every row the statement gives into the grid from the first row under the header on, field i
// into column i + 1 (a null field as empty text; the fields at dateFields as dates in the short form),
// with emptyRowsBelow empty rows under the last one. Nothing of what the grid showed before stays
// below the header. Returns the number of rows written; with none (or the statement refused) the grid
// is left as it was.
int fillGrid(ui::Grid *grid, const db::Query &statement, int emptyRowsBelow = 0,
             const QList<int> &dateFields = {});

// Widens every data column that is too narrow for its widest text, header included, so that no
// name is cut off; the widths the screen gave are the least a column gets.
void widenColumnsToText(ui::Grid *grid);

// How wide the grid must be to show every column without scrolling sideways: the columns, the
// margin column, the frame and a vertical scroll bar.
int widthShowingEveryColumn(const ui::Grid *grid);

// widenColumnsToText, then the grid (with the screen's window) as wide as showing every column needs,
// as far as the work area has room: only a grid wider than the work area scrolls sideways.
void widenGridToText(ui::Screen *screen, ui::Grid *grid);

// The text of a column of the current row, without its leading and trailing blanks.
QString selectedCell(const ui::Grid *grid, int col);

} // namespace browser
