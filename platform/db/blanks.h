#pragma once

#include <QString>

namespace db {

// The SQL expression for the text of `column` with the blanks around it taken off: the same blanks
// that QString::trimmed takes off an entry (spaces, tabs, line breaks, the ideographic space …), so
// that a stored " 2023级" and the typed "2023级 " compare equal on either engine.
QString trimmed(const QString &column);

} // namespace db
