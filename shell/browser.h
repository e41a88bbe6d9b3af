#pragma once

#include "platform/db/query.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class QVariant;
class QWidget;

namespace db {
class RecordSet;
} // namespace db

namespace ui {
class Grid;
class Screen;
class KeyedToolbar;
class KeyedTree;
} // namespace ui

// What the class, student and payment browsers share: the tree of grades and their classes, the
// browser toolbar, and the rights check before a change.
namespace browser {

// Sets the tree's images: 1 (key "class") for grade nodes, 2 (key "cla2") for class nodes.
void setTreeImages(ui::KeyedTree *tree);

// Rebuilds the tree: one root per grade in ascending order, keyed "年级", "年级1", "年级11" …, each
// with its classes in ascending order as children without keys. An empty class table gives an
// empty tree.
void gradetree(ui::KeyedTree *tree);

// The toolbar of every browser: "find", "modi", "del" and "print", the last with the drop-down
// entries "dang" (what is shown) and "all" (everything).
ui::KeyedToolbar *toolbar(QWidget *parent = nullptr);

// The three controls of a browser, laid out as every browser shows them: the toolbar across the
// top, the tree on the left in its frame "浏览数据", the grid on the right. The screen owns them.
struct Controls
{
    ui::KeyedToolbar *toolbar;
    ui::KeyedTree *tree;
    ui::Grid *grid;
};
Controls layOut(QWidget *screen, int treeWidth, int gridWidth, int height);

// A data column of a browser grid: its header and its width in twips.
struct GridColumn
{
    const char *header;
    int widthTwips;
};

// The header procedure of a browser: every cell emptied, the narrow margin column 0 and one column
// per entry after it, one fixed header row, the data columns left-aligned, the current row 1.
void layoutGrid(ui::Grid *grid, int marginTwips, const std::vector<GridColumn> &columns,
                Qt::Alignment headerAlignment = Qt::AlignLeft);

// How a field is shown in the grid; plain text unless a screen says otherwise (dates, money).
using FieldText = std::function<QString(int field, const QVariant &value)>;
// Shows the fields at these positions as dates in the short form, the others as plain text.
FieldText withShortDates(const QList<int> &dateFields);

// Writes every row of the set into the grid from the first row under the header on, field i into
// column i + 1 (a null field as empty text), with emptyRowsBelow empty rows under the last one.
// Nothing of what the grid showed before stays below the header. Returns the number of rows written.
int fillGrid(ui::Grid *grid, db::RecordSet &rows, int emptyRowsBelow = 0, const FieldText &fieldText = {});

// Widens every data column that is too narrow for its widest text, header included, so that no
// name is cut off; the widths the screen gave are the least a column gets.
void widenColumnsToText(ui::Grid *grid);

// A browser acts on the current row when its first data column holds more than blanks; otherwise the
// operator is told "你还没有选择记录！" and the answer is false.
bool rowSelected(const ui::Grid *grid);
// The text of a column of the current row, without its leading and trailing blanks.
QString selectedCell(const ui::Grid *grid, int col);

// What the query windows share, the query that they hand to their browser.

// The conditions of a query window's entries, all of which must hold, one bound value each.
class Conditions
{
public:
    // condition: a test with one "?", such as "年级 = ?".
    void add(const QString &condition, const QVariant &value);
    bool isEmpty() const { return tests_.isEmpty(); }
    // selectFrom followed by " where " and the conditions joined by " and ", then " " and tail when
    // one is given (an "order by").
    db::Query query(const QString &selectFrom, const QString &tail = {}) const;

private:
    QStringList tests_;
    QVariantList values_;
};

// "你至少要输入一个条件以上才能查询！": a query window whose entries give no condition.
void tellNoCondition();

// A query found nothing: the operator reads the message (title "查询") and is back in the query
// window, in front, in its first entry.
void backToQuery(ui::Screen *queryWindow, const QString &message, QWidget *firstEntry);

} // namespace browser
