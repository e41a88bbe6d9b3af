#include "platform/ui/gridmodel.h"

#include <QtDebug>

namespace ui {

namespace {

constexpr Qt::Alignment defaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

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
    if (rows < fixedRows_) {
        beginResetModel();
        fixedRows_ = rows;
        resize(rows, cols_);
        endResetModel();
        return;
    }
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
    fixedCols_ = qMin(fixedCols_, cols);
    resize(rows_, cols);
    endResetModel();
}

void GridModel::setFixedRows(int fixedRows)
{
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
    return contains(row, col) ? texts_.at(offset(row, col)) : QString();
}

void GridModel::setText(int row, int col, const QString &text)
{
    if (!acceptsCell(row, col))
        return;
    texts_[offset(row, col)] = text;
    noteChange();
}

QColor GridModel::foreground(int row, int col) const
{
    return foregrounds_.value(cellKey(row, col));
}

void GridModel::setForeground(int row, int col, const QColor &color)
{
    if (!acceptsCell(row, col))
        return;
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
    texts_.fill(QString());
    foregrounds_.clear();
    noteChange();
}

bool GridModel::contains(int row, int col) const
{
    return row >= 0 && row < rows_ && col >= 0 && col < cols_;
}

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
    for (auto it = foregrounds_.begin(); it != foregrounds_.end();) {
        if (keyRow(it.key()) >= rows || keyCol(it.key()) >= cols)
            it = foregrounds_.erase(it);
        else
            ++it;
    }
}

void GridModel::resize(int rows, int cols)
{
    if (cols == cols_) {
        texts_.resize(qsizetype(rows) * cols);
    } else {
        QList<QString> texts(qsizetype(rows) * cols);
        const int keptRows = qMin(rows, rows_);
        const int keptCols = qMin(cols, cols_);
        for (int row = 0; row < keptRows; ++row) {
            for (int col = 0; col < keptCols; ++col)
                texts[qsizetype(row) * cols + col] = std::move(texts_[offset(row, col)]);
        }
        texts_ = std::move(texts);
        alignments_.resize(cols, defaultAlignment);
        headerAlignments_.resize(cols, defaultAlignment);
    }
    if (rows < rows_ || cols < cols_)
        dropForegroundsOutside(rows, cols);
    rows_ = rows;
    cols_ = cols;
}

void GridModel::noteChange()
{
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
    if (rowCount > 0 && columnCount > 0)
        emit dataChanged(index(0, 0), index(rowCount - 1, columnCount - 1));
    if (fixedRows_ > 0 && columnCount > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount - 1);
    if (fixedCols_ > 0 && rowCount > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount - 1);
}

} // namespace ui
