/*
 * Turns rows of the program's tables into the changes the journal records, and writes the finished
 * action under the current operator. Callers build changes from rows they hold (rowAdded and its
 * siblings) or have them read by a condition (rowsRemoved, rowsChanged), then pass them to record.
 * Names and values are paired by position, so each row must follow the column order of the schema.
 */
#include "core/journaled.h"

#include "core/module1.h"
#include "core/schema.h"
#include "platform/db/database.h"

namespace journaled {

namespace {

QStringList columnsOf(const QString &table)
{
    return schema::find(table).columnNames();
}

} // namespace

bool record(const journal::Action &action)
{
    // The database the store's statements went to through runsql.
    db::Database &database = db::Database::shared();
    // Set on each call, because the database object is shared and the location can change when the
    // setting is read again.
    database.setLocation(Module1::location());
    return journal::record(database, Module1::curuser, action);
}

QString keyOf(const QString &table, const QVariantList &row)
{
    const QStringList columns = columnsOf(table);
    QVariantList key;
    // The key's parts follow the order of rowKey, not of the table. A key column the table lacks
    // has index -1, for which value() gives an empty QVariant.
    for (const QString &column : schema::rowKey(table))
        key << row.value(int(columns.indexOf(column)));
    return journal::keyText(key);
}

journal::RowChange rowAdded(const QString &table, const QVariantList &row)
{
    return journal::added(table, keyOf(table, row), columnsOf(table), row);
}

journal::RowChange rowRemoved(const QString &table, const QVariantList &row)
{
    return journal::removed(table, keyOf(table, row), columnsOf(table), row);
}

journal::RowChange rowReplaced(const QString &table, const QVariantList &before, const QVariantList &after)
{
    return journal::changed(table, keyOf(table, after), columnsOf(table), before, after);
}

QList<QVariantList> storedRows(const QString &table, const db::Query &which)
{
    QList<QVariantList> rows;
    auto stored = Module1::runsql(
        db::Query(QStringLiteral("select * from %1 where ").arg(table) + which.text, which.values));
    for (; stored && !stored->eof(); stored->moveNext()) {
        QVariantList row;
        for (int i = 0; i < stored->fieldCount(); ++i)
            row << stored->value(i);
        rows << row;
    }
    return rows;
}

journal::Changes rowsRemoved(const QString &table, const db::Query &which)
{
    journal::Changes changes;
    for (const QVariantList &row : storedRows(table, which))
        changes.push_back(rowRemoved(table, row));
    return changes;
}

journal::Changes rowsChanged(const QString &table, const db::Query &which, const QString &column,
                             const QVariant &value)
{
    // An unknown column gives -1, and the rows are then reported with equal values before and
    // after.
    const int position = int(columnsOf(table).indexOf(column));
    journal::Changes changes;
    for (const QVariantList &row : storedRows(table, which)) {
        QVariantList after = row;
        if (position >= 0 && position < after.size())
            after[position] = value;
        changes.push_back(rowReplaced(table, row, after));
    }
    return changes;
}

} // namespace journaled
