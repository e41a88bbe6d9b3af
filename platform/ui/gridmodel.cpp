/*
 * Keeps the texts of a grid in one character buffer, with a start and a size for each cell, and
 * presents the cells outside the fixed row and column as a Qt table model. Callers count rows and
 * columns with the fixed ones included; model indexes leave them out. A change of shape is
 * announced at once between begin and end calls, while changes of text, colour and alignment are
 * gathered into one queued notification. For a bulk fill, GridRowWriter writes behind the model's
 * last row, and appendRows then takes the new rows in.
 */
#include "platform/ui/gridmodel.h"

#include <QtDebug>

#include <algorithm>

namespace ui {

namespace {

constexpr Qt::Alignment defaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// The row fills the upper 32 bits and the column the lower: row 2, column 3 gives
// 0x0000000200000003. Going through quint32 keeps a negative column from spilling into the row's
// half.
quint64 cellKey(int row, int col)
{
    return (quint64(quint32(row)) << 32) | quint32(col);
}

int keyRow(quint64 key)
{
    return int(key >> 32);
}

int keyCol(quint64 key)
{
    return int(key & 0xffffffffu);
}

Qt::Alignment withVerticalPart(Qt::Alignment alignment)
{
    return alignment & Qt::AlignVertical_Mask ? alignment : alignment | Qt::AlignVCenter;
}

} // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

void GridModel::setRows(int rows)
{
    rows = qMax(rows, 0);
    if (rows == rows_)
        return;
    // The fixed row itself goes, so the header changes along with the data; a reset covers both,
    // where a row removal would not.
    if (rows < fixedRows_) {
        beginResetModel();
        fixedRows_ = rows;
        resize(rows, cols_);
        endResetModel();
        return;
    }
    // The view counts rows without the fixed one. With one fixed row, growing from 2 rows to 5
    // inserts view rows 1 to 3, and shrinking back removes the same three.
    const int scrollingBefore = rows_ - fixedRows_;
    const int scrollingAfter = rows - fixedRows_;
    if (rows > rows_) {
        beginInsertRows({}, scrollingBefore, scrollingAfter - 1);
        resize(rows, cols_);
        endInsertRows();
    } else {
        beginRemoveRows({}, scrollingAfter, scrollingBefore - 1);
        resize(rows, cols_);
        endRemoveRows();
    }
}

void GridModel::setCols(int cols)
{
    cols = qMax(cols, 0);
    if (cols == cols_)
        return;
    beginResetModel();
    // The fixed column cannot outlive the last column, or columnCount would turn negative.
    fixedCols_ = qMin(fixedCols_, cols);
    resize(rows_, cols);
    endResetModel();
}

void GridModel::setFixedRows(int fixedRows)
{
    // At most one row can be fixed, and none in a grid without rows.
    fixedRows = qBound(0, fixedRows, qMin(1, rows_));
    if (fixedRows == fixedRows_)
        return;
    beginResetModel();
    fixedRows_ = fixedRows;
    endResetModel();
}

void GridModel::setFixedCols(int fixedCols)
{
    fixedCols = qBound(0, fixedCols, qMin(1, cols_));
    if (fixedCols == fixedCols_)
        return;
    beginResetModel();
    fixedCols_ = fixedCols;
    endResetModel();
}

QString GridModel::text(int row, int col) const
{
    const QStringView view = textView(row, col);
    return view.isEmpty() ? QString() : view.toString();
}

QStringView GridModel::textView(int row, int col) const
{
    return contains(row, col) ? textAt(places_[size_t(offset(row, col))]) : QStringView();
}

void GridModel::setText(int row, int col, const QString &text)
{
    if (!acceptsCell(row, col))
        return;
    Place &place = places_[size_t(offset(row, col))];
    // Text that fits goes over the old text and the buffer does not grow. Room means the present
    // size: after "ab" replaces "abcd" the size is 2, so a later "abc" is appended instead.
    if (text.size() <= place.size) {
        // The place is the cell's own: no other cell's text lies there.
        std::copy(text.cbegin(), text.cend(), chars_.data() + place.start);
        shownChars_ -= place.size - text.size();
        place.size = text.size();
    } else {
        shownChars_ += text.size() - place.size;
        // The start is the buffer's end before the append, so the place has to be set first.
        place = {chars_.size(), text.size()};
        chars_ += text;
        compactWhenSparse();
    }
    noteChange();
}

int GridModel::appendRows(int firstCol, const std::function<void(GridRowWriter &)> &write)
{
    GridRowWriter writer(*this, firstCol);
    write(writer);
    const int added = writer.finish();
    if (added == 0)
        return 0;
    // The texts and places are already stored; raising rows_ between the two calls is what makes
    // them visible. With one fixed row, adding 2 rows to 3 inserts view rows 2 and 3.
    const int scrolling = rows_ - fixedRows_;
    beginInsertRows({}, scrolling, scrolling + added - 1);
    rows_ += added;
    endInsertRows();
    noteChange();
    return added;
}

QColor GridModel::foreground(int row, int col) const
{
    return foregrounds_.value(cellKey(row, col));
}

void GridModel::setForeground(int row, int col, const QColor &color)
{
    if (!acceptsCell(row, col))
        return;
    // Only cells with a colour of their own have an entry; an invalid colour removes it.
    if (color.isValid())
        foregrounds_.insert(cellKey(row, col), color);
    else
        foregrounds_.remove(cellKey(row, col));
    noteChange();
}

Qt::Alignment GridModel::alignment(int col) const
{
    return alignments_.value(col, defaultAlignment);
}

void GridModel::setAlignment(int col, Qt::Alignment alignment)
{
    if (!acceptsCol(col))
        return;
    alignments_[col] = withVerticalPart(alignment);
    noteChange();
}

Qt::Alignment GridModel::headerAlignment(int col) const
{
    return headerAlignments_.value(col, defaultAlignment);
}

void GridModel::setHeaderAlignment(int col, Qt::Alignment alignment)
{
    if (!acceptsCol(col))
        return;
    headerAlignments_[col] = withVerticalPart(alignment);
    noteChange();
}

void GridModel::clear()
{
    // The places must be emptied together with the buffer, or they would point past its end.
    std::fill(places_.begin(), places_.end(), Place());
    chars_.clear();
    shownChars_ = 0;
    foregrounds_.clear();
    noteChange();
}

bool GridModel::contains(int row, int col) const
{
    return row >= 0 && row < rows_ && col >= 0 && col < cols_;
}

// Writes go through the accepts methods, which warn and refuse; text and textView use contains,
// which stays silent.
bool GridModel::acceptsCell(int row, int col) const
{
    if (contains(row, col))
        return true;
    qWarning("Grid: no cell (%d, %d) in a grid of %d x %d", row, col, rows_, cols_);
    return false;
}

bool GridModel::acceptsRow(int row) const
{
    if (row >= 0 && row < rows_)
        return true;
    qWarning("Grid: no row %d in a grid of %d rows", row, rows_);
    return false;
}

bool GridModel::acceptsCol(int col) const
{
    if (col >= 0 && col < cols_)
        return true;
    qWarning("Grid: no column %d in a grid of %d columns", col, cols_);
    return false;
}

QModelIndex GridModel::cellIndex(int row, int col) const
{
    // Fixed cells belong to the headers and have no model index. With one row and one column
    // fixed, cell (3, 2) is index (2, 1).
    if (!contains(row, col) || row < fixedRows_ || col < fixedCols_)
        return {};
    return index(row - fixedRows_, col - fixedCols_);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_ - fixedRows_;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cols_ - fixedCols_;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = cellCol(index);
    return cellData(cellRow(index), col, alignment(col), role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (fixedRows_ == 0)
            return {};
        // Sections are counted without the fixed column: with one fixed, section 0 shows the
        // heading of column 1.
        const int col = section + fixedCols_;
        return cellData(0, col, headerAlignment(col), role);
    }
    if (fixedCols_ == 0)
        return {};
    return cellData(section + fixedRows_, 0, headerAlignment(0), role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant GridModel::cellData(int row, int col, Qt::Alignment alignment, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return text(row, col);
    case Qt::TextAlignmentRole:
        return alignment.toInt();
    case Qt::ForegroundRole: {
        const QColor color = foreground(row, col);
        return color.isValid() ? QVariant(color) : QVariant();
    }
    default:
        return {};
    }
}

void GridModel::dropForegroundsOutside(int rows, int cols)
{
    // Erasing returns the next entry, so the iterator advances only past entries that stay.
    for (auto it = foregrounds_.begin(); it != foregrounds_.end();) {
        if (keyRow(it.key()) >= rows || keyCol(it.key()) >= cols)
            it = foregrounds_.erase(it);
        else
            ++it;
    }
}

void GridModel::resize(int rows, int cols)
{
    const size_t cells = size_t(rows) * size_t(cols);
    if (cols == cols_) {
        // With the column count unchanged, rows are added or cut at the end of places_ and no cell
        // moves. The texts cut off stop counting as shown but remain in the buffer.
        for (size_t cell = cells; cell < places_.size(); ++cell)
            shownChars_ -= places_[cell].size;
        places_.resize(cells);
    } else {
        // Cells lie row by row, so a new column count moves them: from 3 columns to 2, cell (1, 0)
        // goes from place 3 to place 2. Only places are copied, not text.
        std::vector<Place> places(cells);
        shownChars_ = 0;
        const int keptRows = qMin(rows, rows_);
        const int keptCols = qMin(cols, cols_);
        for (int row = 0; row < keptRows; ++row) {
            for (int col = 0; col < keptCols; ++col) {
                const Place &kept = places_[size_t(offset(row, col))];
                places[size_t(row) * size_t(cols) + size_t(col)] = kept;
                shownChars_ += kept.size;
            }
        }
        places_ = std::move(places);
        alignments_.resize(cols, defaultAlignment);
        headerAlignments_.resize(cols, defaultAlignment);
    }
    if (rows < rows_ || cols < cols_) {
        dropForegroundsOutside(rows, cols);
        compactWhenSparse();
    }
    // These are set last because the steps above still need the old shape.
    rows_ = rows;
    cols_ = cols;
}

// Cells written again and cells dropped leave their old text behind; once that is most of the
// buffer, the texts still shown are written anew, in cell order.
void GridModel::compactWhenSparse()
{
    constexpr qsizetype leftAlone = 4096;
    // With 1000 characters shown, the buffer is rewritten once it exceeds 6096. The fixed
    // allowance spares small grids frequent rewriting.
    if (chars_.size() <= 2 * shownChars_ + leftAlone)
        return;
    QString compact;
    compact.reserve(shownChars_);
    for (Place &place : places_) {
        // The new start is kept aside until textAt has read the text through the old one.
        const qsizetype start = compact.size();
        compact += textAt(place);
        place.start = start;
    }
    chars_ = std::move(compact);
}

void GridModel::noteChange()
{
    // One notification is enough for a run of changes; it goes out when control returns to the
    // event loop.
    if (changePending_)
        return;
    changePending_ = true;
    QMetaObject::invokeMethod(this, &GridModel::publishChanges, Qt::QueuedConnection);
}

void GridModel::publishChanges()
{
    changePending_ = false;
    const int rowCount = this->rowCount();
    const int columnCount = this->columnCount();
    // The checks keep an empty grid from announcing a range that ends at -1.
    if (rowCount > 0 && columnCount > 0)
        emit dataChanged(index(0, 0), index(rowCount - 1, columnCount - 1));
    if (fixedRows_ > 0 && columnCount > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount - 1);
    if (fixedCols_ > 0 && rowCount > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount - 1);
}

// Writes straight into the model's buffer and places, always keeping one row of places ready for
// the cells to come. The model's row count stays as it was until appendRows raises it.
GridRowWriter::GridRowWriter(GridModel &model, int firstCol)
    : model_(model), firstCol_(firstCol), col_(firstCol), cellStart_(model.chars_.size())
{
    // The places of the rows written lie past the model's rows until it takes them.
    model_.places_.resize(model_.places_.size() + size_t(model_.cols_));
}

QString &GridRowWriter::text()
{
    // The caller appends to the shared buffer; whatever was added since cellStart_ becomes the
    // cell at endCell.
    return model_.chars_;
}

void GridRowWriter::endCell()
{
    const qsizetype end = model_.chars_.size();
    if (col_ >= 0 && col_ < model_.cols_) {
        model_.places_[size_t(model_.offset(model_.rows_ + rows_, col_))] = {cellStart_, end - cellStart_};
        model_.shownChars_ += end - cellStart_;
    } else {
        // Text for a column outside the grid is cut off again, with one warning per writer. The
        // column still advances: starting at -1, the first cell is dropped and the second lands in
        // column 0.
        model_.chars_.truncate(cellStart_);
        if (!warned_)
            qWarning("Grid: no column %d in a grid of %d columns", col_, model_.cols_);
        warned_ = true;
    }
    cellStart_ = model_.chars_.size();
    ++col_;
}

void GridRowWriter::endRow()
{
    ++rows_;
    col_ = firstCol_;
    model_.places_.resize(model_.places_.size() + size_t(model_.cols_));
}

int GridRowWriter::finish()
{
    // A last row without its endRow still counts; text after the last endCell does not.
    if (col_ != firstCol_)
        ++rows_;
    model_.chars_.truncate(cellStart_);
    // Drops the places prepared but not used: 3 rows in the model and 2 written leave places for
    // exactly 5.
    model_.places_.resize(size_t(model_.offset(model_.rows_ + rows_, 0)));
    return rows_;
}

} // namespace ui
