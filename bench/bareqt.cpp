/*
 * Puts rows of strings on screen with as little as Qt allows. BareQt owns a model and a view; each
 * show() replaces the model's rows inside a reset, which makes the view drop what it knew, and
 * then paints before it returns.
 */
#include "bench/bareqt.h"

#include <QAbstractTableModel>

namespace bench {

class BareQt::Model : public QAbstractTableModel
{
public:
    void setRows(QList<QStringList> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        columns_ = 0;
        // Rows may differ in length: the widest sets the column count, and data() gives an empty
        // string past the end of a shorter one.
        for (const QStringList &row : rows_)
            columns_ = qMax(columns_, int(row.size()));
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : columns_; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return rows_[index.row()].value(index.column());
    }

private:
    QList<QStringList> rows_;
    int columns_ = 0;
};

BareQt::BareQt(const QSize &size) : model_(std::make_unique<Model>())
{
    view_.setModel(model_.get());
    view_.resize(size);
    view_.show();
}

// Defined here because the unique_ptr needs the complete Model to delete it.
BareQt::~BareQt() = default;

void BareQt::show(QList<QStringList> rows)
{
    model_->setRows(std::move(rows));
    // repaint() paints within the call, so the caller's timing includes it; update() would only
    // post it for later.
    view_.repaint();
}

} // namespace bench
