#pragma once

#include "platform/db/query.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

// The text as a `like … escape '<escape>'` pattern reads it: the pattern's own characters in it
// ("%", "_" and the escape) stand for themselves.
QString literalPattern(const QString &text, QChar escape);

// Tests on a table's rows, all of which must hold, each with its one bound value: how a store turns
// an operator's filter into a statement. The stores alone write the tests; a screen hands them the
// typed filter of its subsystem.
class Conditions
{
public:
    // condition: a test with one "?", such as "年级 = ?".
    void add(const QString &condition, const QVariant &value);
    bool isEmpty() const { return tests_.isEmpty(); }
    // selectFrom followed by " where " and the conditions joined by " and " (nothing without
    // conditions: every row), then " " and tail when one is given (an "order by").
    Query query(const QString &selectFrom, const QString &tail = {}) const;

private:
    QStringList tests_;
    QVariantList values_;
};

} // namespace db
