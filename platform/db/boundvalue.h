#pragma once

#include <QVariant>

namespace db {

// A value the database stores as NULL: none at all, or a null text, date or byte string. Both
// engines bind by this rule, so a screen's empty entry is stored alike on either.
bool storedAsNull(const QVariant &value);

} // namespace db
