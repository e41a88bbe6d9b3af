#pragma once

#include "journal/journal.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Database;
}

// The statements on the journal's table caozuojilu.
namespace journal::store {

inline const QString table = QStringLiteral("caozuojilu");

// Whether the database has the journal's table (a database of an earlier version has none).
bool isKept(db::Database &database);

// The end of the chain: the last line's sequence and hash.
struct ChainEnd
{
    qint64 sequence = 0;
    QString hash;
};
// None while the journal has no line.
std::optional<ChainEnd> chainEnd(db::Database &database);

// Adds the line as it is. False when the engine refused it (a sequence taken meanwhile among them).
bool append(db::Database &database, const Line &line);

// Notes that the line of that sequence touched these students (for their history).
bool appendStudents(db::Database &database, qint64 sequence, const QStringList &students);

// At most `count` lines with a sequence above `after`, in sequence order, every field: the chain's
// check reads the journal in such pages, so no engine holds the whole journal at once.
std::vector<Line> linesAfter(db::Database &database, qint64 after, int count);

} // namespace journal::store
