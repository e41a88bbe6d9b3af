#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace ui {

class GridModel;

// Writes rows under the last one of a GridModel, as a fill reads them: each cell's text appended to
// text() and closed with endCell(), a row's cells in the columns from the first one given on, and
// endRow() after the last cell of each row. Cells past the last column are dropped with a warning.
class GridRowWriter
{
public:
    // The buffer of every cell's text: append the next cell's text to it, nothing else.
    QString &text();
    void endCell();
    void endRow();

private:
    friend class GridModel;
    GridRowWriter(GridModel &model, int firstCol);
    int finish();

    GridModel &model_;
    int firstCol_;
    int col_;
    int rows_ = 0;
    qsizetype cellStart_;
    bool warned_ = false;
};

// The cells of a Grid, numbered the way the screens number them: row 0 is the fixed header row and
// column 0 the fixed narrow column when the grid has them, data starts at row and column 1.
//
// The texts of all cells live in one buffer, each cell a place in it, and colours only where a cell
// has one: ten thousand rows cost no string and no object per cell, and a fill writes its fields
// straight into the buffer (see GridRowWriter). Views see the scrolling cells as the model's items and
// the fixed row and column as its header data. Writing cells notifies the views once, after the
// handler that wrote them returns to the event loop, instead of once per cell: a fill of a whole
// school then repaints the grid once.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(QObject *parent = nullptr);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    // Growing keeps every text and colour; shrinking drops those of the cells that go. The fixed
    // counts shrink with them.
    void setRows(int rows);
    void setCols(int cols);
    // 0 or 1, and no more than there are rows or columns: the header shows one row, the side one
    // column.
    void setFixedRows(int fixedRows);
    void setFixedCols(int fixedCols);

    // Empty outside the grid.
    QString text(int row, int col) const;
    // The same text without a copy, valid until the next change of the grid.
    QStringView textView(int row, int col) const;
    // Writes outside the grid, here and below, are refused with a warning.
    void setText(int row, int col, const QString &text);

    // Rows added under the last one in one go, as a fill reads them (see GridRowWriter); the views
    // hear of them once, when it returns. Returns the number of rows written.
    int appendRows(int firstCol, const std::function<void(GridRowWriter &)> &write);

    // Invalid when the cell has the view's own text colour.
    QColor foreground(int row, int col) const;
    void setForeground(int row, int col, const QColor &color);

    // Alignment of the scrolling cells of a column, and of its fixed cells. Without a vertical part
    // the text is centred vertically.
    Qt::Alignment alignment(int col) const;
    void setAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment headerAlignment(int col) const;
    void setHeaderAlignment(int col, Qt::Alignment alignment);

    // Every text and colour, fixed cells included; the sizes stay.
    void clear();

    bool contains(int row, int col) const;
    // False, with a warning, for a place outside the grid: a screen writing there has a bug.
    bool acceptsCell(int row, int col) const;
    bool acceptsRow(int row) const;
    bool acceptsCol(int col) const;
    // The model index of a scrolling cell; invalid for a fixed cell or one outside the grid.
    QModelIndex cellIndex(int row, int col) const;
    int cellRow(const QModelIndex &index) const { return index.row() + fixedRows_; }
    int cellCol(const QModelIndex &index) const { return index.column() + fixedCols_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    friend class GridRowWriter;

    // Where a cell's text lies in the buffer.
    struct Place
    {
        qsizetype start = 0;
        qsizetype size = 0;
    };

    qsizetype offset(int row, int col) const { return qsizetype(row) * cols_ + col; }
    QStringView textAt(const Place &place) const
    {
        return QStringView(chars_).sliced(place.start, place.size);
    }
    void compactWhenSparse();
    QVariant cellData(int row, int col, Qt::Alignment alignment, int role) const;
    void dropForegroundsOutside(int rows, int cols);
    void resize(int rows, int cols);
    void noteChange();
    void publishChanges();

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    QString chars_;
    std::vector<Place> places_;
    // The characters of chars_ that some cell shows; the rest were left by cells written again.
    qsizetype shownChars_ = 0;
    QHash<quint64, QColor> foregrounds_;
    QList<Qt::Alignment> alignments_;
    QList<Qt::Alignment> headerAlignments_;
    bool changePending_ = false;
};

} // namespace ui
