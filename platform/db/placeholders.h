#pragma once

#include <QString>

namespace db {

// The statement with each "?" placeholder written as the server numbers them ("$1", "$2", …), and how
// many there were. A "?" inside a string ('…', E'…\'…', $$…$$, $tag$…$tag$), a quoted name or a
// comment (-- to the end of the line, /* … */ nested) is left as it is.
QString numberedPlaceholders(const QString &text, int &count);

} // namespace db
