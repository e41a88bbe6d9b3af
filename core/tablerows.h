#pragma once

#include "platform/db/query.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// Reading a list and adding rows through runsql, the two things the screens do with whole tables.

// The first field of every row of a query, as text (null as empty text), in the order the rows come:
// what a list box shows. A refused statement gives no texts.
QStringList columnTexts(const db::Query &query);

// The query finds at least one row; a refused statement finds none.
bool holdsRow(const db::Query &query);

// Adds the rows to the table, each with its values in column order. False as soon as the engine
// refuses one; the rows before it stay added unless a transaction around the call rolls back.
bool appendRows(const QString &table, const QList<QVariantList> &rows);
