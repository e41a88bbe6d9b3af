/*
 * Keeps a table's rows in memory as texts beside their row identities, and writes single rows back
 * to the database. reload fills both lists in step, so an index given to change or remove means
 * the same row in each until the next reload. Every write opens a transaction first, then checks
 * or reads what is stored, writes the row, journals it and commits. A write leaves the lists as
 * they were, so the caller reloads to see its result.
 */
#include "core/storedrows.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/names.h"
#include "core/tablerows.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

namespace maintenance {

namespace {

// The journal's names of adding, changing and deleting a row of the table.
struct Actions
{
    QString add;
    QString change;
    QString remove;
};

// Any table other than the course catalogue gets the exam type actions, so a third table would be
// journaled as exam types without a branch here.
Actions actionsOf(const QString &table)
{
    if (table == schema::table::allkecheng)
        return {journal::action::addCourse, journal::action::changeCourse, journal::action::deleteCourse};
    return {journal::action::addExamType, journal::action::changeExamType, journal::action::deleteExamType};
}

QVariantList storedValues(db::RecordSet &row)
{
    QVariantList values;
    for (int field = 0; field < row.fieldCount(); ++field)
        values << row.value(field);
    return values;
}

} // namespace

StoredRows::StoredRows(QString table, QString key) : table_(std::move(table)), key_(std::move(key)) {}

bool StoredRows::record(const QString &action, const journal::RowChange &row) const
{
    return journaled::record({action, table_, row.key, {}, {row}});
}

void StoredRows::reload()
{
    // Emptied before the query, so a refused one leaves a count of 0 and not the old rows.
    ids_.clear();
    rows_.clear();
    // The rowid comes first: field 0 is the identity and the table's own columns start at field 1.
    auto stored = Module1::runsql(
        db::Query(QStringLiteral("select rowid, * from %1 order by %2 collate pinyin").arg(table_, key_)));
    if (!stored)
        return;
    for (; !stored->eof(); stored->moveNext()) {
        ids_ << stored->value(0);
        QStringList texts;
        for (int field = 1; field < stored->fieldCount(); ++field)
            texts << stored->text(field);
        rows_ << texts;
    }
}

bool StoredRows::keyIsTaken(const QString &key) const
{
    return holdsRow(db::Query(QStringLiteral("select * from %1 where %2 = ?").arg(table_, key_), {key}));
}

Saved StoredRows::addNew(const QStringList &values) const
{
    db::Transaction transaction;
    if (keyIsTaken(values.value(0).trimmed()))
        return Saved::Taken;
    const QVariantList row(values.cbegin(), values.cend());
    return appendRows(table_, {row}) && record(actionsOf(table_).add, journaled::rowAdded(table_, row)) &&
                   transaction.commit()
               ? Saved::Written
               : Saved::Refused;
}

bool StoredRows::change(int i, const QStringList &values) const
{
    db::Transaction transaction;
    auto row = stored(i);
    if (!row)
        return false;
    // Copied before any setValue, as the journal takes the old values beside the new. With two
    // values for a three-column row, after takes fields 0 and 1 and keeps field 2 from before.
    const QVariantList before = storedValues(*row);
    QVariantList after = before;
    for (int field = 0; field < values.size(); ++field) {
        row->setValue(field, values[field]);
        if (field < after.size())
            after[field] = values[field];
    }
    return row->write() && record(actionsOf(table_).change, journaled::rowReplaced(table_, before, after)) &&
           transaction.commit();
}

bool StoredRows::remove(int i) const
{
    db::Transaction transaction;
    auto row = stored(i);
    if (!row)
        return false;
    const QVariantList before = storedValues(*row);
    return row->deleteCurrent() && record(actionsOf(table_).remove, journaled::rowRemoved(table_, before)) &&
           transaction.commit();
}

std::optional<db::RecordSet> StoredRows::stored(int i) const
{
    if (i < 0 || i >= ids_.size())
        return std::nullopt;
    // The rowid is not selected here, so field 0 is the table's first column, one lower than in
    // reload.
    auto row =
        Module1::runsql(db::Query(QStringLiteral("select * from %1 where rowid = ?").arg(table_), {ids_[i]}));
    if (!row || row->eof())
        return std::nullopt;
    return row;
}

} // namespace maintenance
