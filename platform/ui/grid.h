#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringView>
#include <QTableView>

#include <functional>

namespace ui {

class GridModel;
class GridRowWriter;

// The grid of the browsers and lists, numbered as the screens number it: with one fixed row and one
// fixed column (as a new grid has), row 0 is the header row, shown as the horizontal header, and
// column 0 the narrow margin column, shown as the vertical header; data starts at row and column 1.
// The current cell (row(), col()) is where the operator last clicked or moved with the keys, or
// where code put it; it never lies in the fixed row or column by the operator's doing.
//
// A new grid has 2 rows and 2 columns, one of each fixed, columns 960 twips wide, text left-aligned.
//
// The operator may select a rectangle of data cells (Shift with a click or the arrow keys, or a drag);
// Ctrl+C in the focused grid copies it.
class Grid : public QTableView
{
    Q_OBJECT

public:
    explicit Grid(QWidget *parent = nullptr);

    int rows() const;
    // Growing keeps every cell; shrinking drops the cells that go and pulls the current cell inside.
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    int fixedRows() const;
    // 0 or 1 (see GridModel::setFixedRows).
    void setFixedRows(int fixedRows);
    int fixedCols() const;
    void setFixedCols(int fixedCols);

    // Widths in twips (1/1440 inch), converted with this widget's logical DPI. The operator cannot
    // change them.
    int colWidthTwips(int col) const;
    void setColWidthTwips(int col, int twips);
    // Alignment of the data cells of a column, and of its fixed cells (the header text). Without a
    // vertical part the text is centred vertically.
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment headerAlignment(int col) const;
    void setHeaderAlignment(int col, Qt::Alignment alignment);

    // Row 0 and column 0 are the header texts. Empty outside the grid; writes outside it are refused.
    QString text(int row, int col) const;
    // The same text without a copy, valid until the next change of the grid.
    QStringView textView(int row, int col) const;
    void setText(int row, int col, const QString &text);
    // Rows written under the last one in one go, as a fill reads them (see GridRowWriter): the
    // current cell stays where it is. Returns the number of rows written.
    int appendRows(int firstCol, const std::function<void(GridRowWriter &)> &write);
    // Invalid when the cell has the ordinary text colour; set an invalid colour to go back to it.
    QColor cellForeground(int row, int col) const;
    void setCellForeground(int row, int col, const QColor &color);

    int row() const;
    // Code may put the current cell in a fixed row or column; then no cell is highlighted. A row or
    // column outside the grid is refused with a warning. The view does not scroll to it.
    void setRow(int row);
    int col() const;
    void setCol(int col);

    // Where the cell is drawn, in this widget's coordinates (the header cells too); empty outside the
    // grid. For the viewport, map it with viewport()->mapFrom(grid, …).
    QRect cellRect(int row, int col) const;

    // Every text and colour, header included; sizes, widths and the current cell stay.
    void clear();

    // The selected data cells as a spreadsheet pastes them: a line per row, the cells of a row
    // between tabs, columns drawn zero wide left out. A cell holding a tab, a line break or a leading
    // quote is quoted, its quotes doubled.
    QString selectedText() const;
    // Puts selectedText() on the clipboard.
    void copySelection() const;

signals:
    // Clicks on the data cells; the current cell has already moved there.
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void currentCellChanged(int row, int col);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    template <typename Change> void reshape(Change change);
    void fitRowsToFont();
    void applyColWidth(int col);
    void showCurrentCell();
    void highlightCurrentCell();
    void takeCurrentCell(const QModelIndex &current);
    void moveCurrentCell(int row, int col);

    GridModel *cells_;
    QList<int> widthsTwips_;
    int row_ = 0;
    int col_ = 0;
    bool showingCurrentCell_ = false;
    bool currentCellPending_ = false;
};

} // namespace ui
