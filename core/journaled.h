#pragma once

#include "journal/journal.h"
#include "platform/db/query.h"

#include <QString>
#include <QVariantList>

// The stores' side of the journal: lines written as the operator logged in (Module1::curuser) on the
// program's database, and the rows of an action read as the journal tells them. Every function reads
// or writes inside the caller's transaction: read the rows a statement will take or change before it
// runs, record the action after the last statement of the change.
namespace journaled {

// Writes the action's line. False when the engine refused it; the transaction then refuses to commit.
bool record(const journal::Action &action);

// A row's key (schema::rowKey) from its values in column order.
QString keyOf(const QString &table, const QVariantList &row);
// A row the change adds, its values in column order.
journal::RowChange rowAdded(const QString &table, const QVariantList &row);
// A row the change deletes, its values in column order.
journal::RowChange rowRemoved(const QString &table, const QVariantList &row);
// A row the change puts in place of `before`, both in column order.
journal::RowChange rowReplaced(const QString &table, const QVariantList &before, const QVariantList &after);

// The rows of the table that `which` picks (a condition on its columns, with its values), as a
// deletion of them takes them.
journal::Changes rowsRemoved(const QString &table, const db::Query &which);
// The same rows as an update setting `column` to `value` changes them, each named by its new key.
journal::Changes rowsChanged(const QString &table, const db::Query &which, const QString &column,
                             const QVariant &value);
// The stored rows `which` picks, every column in order.
QList<QVariantList> storedRows(const QString &table, const db::Query &which);

} // namespace journaled
