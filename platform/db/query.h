#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {

// One SQL statement with "?" placeholders and the values bound to them, in order.
// Values never become part of the text: whatever an operator typed travels as a bound value.
struct Query
{
    QString text;
    QVariantList values;

    Query() = default;
    Query(QString statement, QVariantList boundValues = {})
        : text(std::move(statement)), values(std::move(boundValues))
    {
    }
    Query(const char *statement) : text(QString::fromUtf8(statement)) {}

    bool operator==(const Query &) const = default;
};

} // namespace db
