#include "platform/ui/grid.h"

#include "platform/ui/gridmodel.h"
#include "platform/ui/twips.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <set>

namespace ui {

namespace {

constexpr int defaultWidthTwips = 960;
// Rows as tight as the font allows, like the grids the operators know, so a screen shows many.
constexpr int rowPadding = 4;

// As a spreadsheet writes a cell that would otherwise break the rows and columns apart.
QString clipboardCell(const QString &text)
{
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')) && !text.startsWith(QLatin1Char('"')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

} // namespace

// Changing the shape resets or moves the view's current index; the grid's own current cell is the
// one that counts, so the view's moves are ignored meanwhile and the cell is shown again afterwards.
template <typename Change> void Grid::reshape(Change change)
{
    const int colsBefore = cols();
    const int fixedColsBefore = fixedCols();
    showingCurrentCell_ = true;
    change();
    showingCurrentCell_ = false;
    horizontalHeader()->setVisible(fixedRows() > 0);
    verticalHeader()->setVisible(fixedCols() > 0);
    if (cols() != colsBefore || fixedCols() != fixedColsBefore) {
        widthsTwips_.resize(cols(), defaultWidthTwips);
        for (int col = 0; col < cols(); ++col)
            applyColWidth(col);
    }
    moveCurrentCell(qBound(0, row_, qMax(rows() - 1, 0)), qBound(0, col_, qMax(cols() - 1, 0)));
}

Grid::Grid(QWidget *parent) : QTableView(parent), cells_(new GridModel(this))
{
    setModel(cells_);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(1);
    }
    fitRowsToFont();

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { takeCurrentCell(current); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        emit cellClicked(cells_->cellRow(index), cells_->cellCol(index));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        emit cellDoubleClicked(cells_->cellRow(index), cells_->cellCol(index));
    });

    reshape([this] {
        cells_->setCols(2);
        cells_->setRows(2);
        cells_->setFixedRows(1);
        cells_->setFixedCols(1);
    });
    moveCurrentCell(1, 1);
}

int Grid::rows() const
{
    return cells_->rows();
}

void Grid::setRows(int rows)
{
    reshape([this, rows] { cells_->setRows(rows); });
}

int Grid::cols() const
{
    return cells_->cols();
}

void Grid::setCols(int cols)
{
    reshape([this, cols] { cells_->setCols(cols); });
}

int Grid::fixedRows() const
{
    return cells_->fixedRows();
}

void Grid::setFixedRows(int fixedRows)
{
    reshape([this, fixedRows] { cells_->setFixedRows(fixedRows); });
}

int Grid::fixedCols() const
{
    return cells_->fixedCols();
}

void Grid::setFixedCols(int fixedCols)
{
    reshape([this, fixedCols] { cells_->setFixedCols(fixedCols); });
}

int Grid::colWidthTwips(int col) const
{
    return widthsTwips_.value(col);
}

void Grid::setColWidthTwips(int col, int twips)
{
    if (!cells_->acceptsCol(col))
        return;
    widthsTwips_[col] = qMax(twips, 0);
    applyColWidth(col);
}

Qt::Alignment Grid::colAlignment(int col) const
{
    return cells_->alignment(col);
}

void Grid::setColAlignment(int col, Qt::Alignment alignment)
{
    cells_->setAlignment(col, alignment);
}

Qt::Alignment Grid::headerAlignment(int col) const
{
    return cells_->headerAlignment(col);
}

void Grid::setHeaderAlignment(int col, Qt::Alignment alignment)
{
    cells_->setHeaderAlignment(col, alignment);
}

QString Grid::text(int row, int col) const
{
    return cells_->text(row, col);
}

QStringView Grid::textView(int row, int col) const
{
    return cells_->textView(row, col);
}

void Grid::setText(int row, int col, const QString &text)
{
    cells_->setText(row, col, text);
}

int Grid::appendRows(int firstCol, const std::function<void(GridRowWriter &)> &write)
{
    int added = 0;
    reshape([&] { added = cells_->appendRows(firstCol, write); });
    return added;
}

QColor Grid::cellForeground(int row, int col) const
{
    return cells_->foreground(row, col);
}

void Grid::setCellForeground(int row, int col, const QColor &color)
{
    cells_->setForeground(row, col, color);
}

int Grid::row() const
{
    return row_;
}

void Grid::setRow(int row)
{
    if (!cells_->acceptsRow(row))
        return;
    moveCurrentCell(row, col_);
}

int Grid::col() const
{
    return col_;
}

void Grid::setCol(int col)
{
    if (!cells_->acceptsCol(col))
        return;
    moveCurrentCell(row_, col);
}

QRect Grid::cellRect(int row, int col) const
{
    if (!cells_->contains(row, col))
        return {};
    const QWidget *side = verticalHeader();
    const QWidget *top = horizontalHeader();
    const QWidget *cells = viewport();
    const int x = col < fixedCols() ? side->x() : cells->x() + columnViewportPosition(col - fixedCols());
    const int width = col < fixedCols() ? side->width() : columnWidth(col - fixedCols());
    const int y = row < fixedRows() ? top->y() : cells->y() + rowViewportPosition(row - fixedRows());
    const int height = row < fixedRows() ? top->height() : rowHeight(row - fixedRows());
    return {x, y, width, height};
}

void Grid::clear()
{
    cells_->clear();
}

QString Grid::selectedText() const
{
    std::set<int> rows;
    std::set<int> cols;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        rows.insert(cells_->cellRow(index));
        if (colWidthTwips(cells_->cellCol(index)) > 0)
            cols.insert(cells_->cellCol(index));
    }
    QStringList lines;
    for (const int row : rows) {
        QStringList line;
        for (const int col : cols)
            line << (selectionModel()->isSelected(cells_->cellIndex(row, col)) ? clipboardCell(text(row, col))
                                                                               : QString());
        lines << line.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void Grid::copySelection() const
{
    QGuiApplication::clipboard()->setText(selectedText());
}

bool Grid::event(QEvent *event)
{
    // The main window's menus give Ctrl+C to a command of their own; in a grid it copies, as it does
    // in a text box.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    // The view's own copy takes only the current cell.
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Grid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

void Grid::focusInEvent(QFocusEvent *event)
{
    // The view makes its first cell current when it gets the focus without a current cell of its own:
    // a grid focused as its window opens, before it has shown where code put the cell, would lose it.
    if (currentCellPending_)
        highlightCurrentCell();
    QTableView::focusInEvent(event);
}

void Grid::fitRowsToFont()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + rowPadding);
}

void Grid::applyColWidth(int col)
{
    const int pixels = twipsToPixels(widthsTwips_.at(col), this);
    if (col < fixedCols())
        verticalHeader()->setFixedWidth(pixels);
    else
        setColumnWidth(col - fixedCols(), pixels);
}

// Code moves the cell many times in a row (a fill walks down ten thousand rows). Highlighting each
// step on a shown grid costs a layout of the whole view, so the view follows once the handler is done.
void Grid::showCurrentCell()
{
    if (currentCellPending_)
        return;
    currentCellPending_ = true;
    QMetaObject::invokeMethod(this, &Grid::highlightCurrentCell, Qt::QueuedConnection);
}

void Grid::highlightCurrentCell()
{
    currentCellPending_ = false;
    const QModelIndex index = cells_->cellIndex(row_, col_);
    if (index == currentIndex() && (!index.isValid() || selectionModel()->isSelected(index)))
        return;
    showingCurrentCell_ = true;
    // The operator's view stays where it is when code moves the cell.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
    setAutoScroll(scrolls);
    showingCurrentCell_ = false;
}

void Grid::takeCurrentCell(const QModelIndex &current)
{
    if (showingCurrentCell_ || !current.isValid())
        return;
    const int row = cells_->cellRow(current);
    const int col = cells_->cellCol(current);
    if (row == row_ && col == col_)
        return;
    row_ = row;
    col_ = col;
    emit currentCellChanged(row_, col_);
}

void Grid::moveCurrentCell(int row, int col)
{
    const bool moves = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    showCurrentCell();
    if (moves)
        emit currentCellChanged(row_, col_);
}

} // namespace ui
