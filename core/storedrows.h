#pragma once

#include "core/saved.h"
#include "journal/journal.h"
#include "platform/db/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace maintenance {

// The store of a small table kept by hand in a maintenance window (the course catalogue, the exam
// types): the table's own store names it, and the window works through it.
// The rows of one table that a maintenance window lists, read again for each operation, each kept
// with its row identity: a change or a deletion reaches the very row the operator picked, as it is
// stored, even when its text has outer blanks or another row carries the same text.
class StoredRows
{
public:
    // Every column of the table ("select *"), ordered by its first column, the key, in pinyin order.
    StoredRows(QString table, QString key);

    // Reads the rows again; what the window lists.
    void reload();
    int count() const { return int(rows_.size()); }
    // The texts of row i of the last reading, in column order, as stored.
    const QStringList &row(int i) const { return rows_.at(i); }

    // Whether a stored row has exactly this key.
    bool keyIsTaken(const QString &key) const;
    // Adds a row with the values in column order, as given, unless a stored row has the first value,
    // trimmed, as its key by then (Saved::Taken): the check and the row under one write lock, so two
    // desks cannot both add one name.
    Saved addNew(const QStringList &values) const;
    // Row i of the last reading takes the values in column order (the first values.size() columns).
    // False, with nothing written, when no row has that identity any more.
    bool change(int i, const QStringList &values) const;
    bool remove(int i) const;

private:
    std::optional<db::RecordSet> stored(int i) const;
    bool record(const QString &action, const journal::RowChange &row) const;

    QString table_;
    QString key_;
    QList<QVariant> ids_;
    QList<QStringList> rows_;
};

} // namespace maintenance
