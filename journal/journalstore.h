#pragma once

#include "core/names.h"
#include "journal/journal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace db {
class Database;
}

// The statements on the journal's table caozuojilu.
namespace journal::store {

inline const QString &table = schema::table::caozuojilu;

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

// A row of the journal's list of the students each line touched, with the row's own key.
struct StudentLink
{
    qint64 row = 0;
    qint64 sequence = 0;
    QString student;
};
// At most `count` rows of that list after the row keyed `afterRow` (0 for the first), in the order of
// their keys: the check reads the whole list in such pages, whatever order its rows are in.
std::vector<StudentLink> studentLinksAfter(db::Database &database, qint64 afterRow, int count);
// The rows of that list naming a sequence from `first` to `last`.
std::vector<StudentLink> studentLinksBetween(db::Database &database, qint64 first, qint64 last);

// At most `count` lines with a sequence above `after`, in sequence order, every field: the chain's
// check reads the journal in such pages, so no engine holds the whole journal at once.
std::vector<Line> linesAfter(db::Database &database, qint64 after, int count);

} // namespace journal::store

// ---- Reading the journal: the journal's window and a student's history ----

namespace journal::store {

// What the journal's window narrows its lines by; an empty or invalid condition narrows nothing.
struct LineFilter
{
    QDate from; // the first day, from its midnight
    QDate to;   // the last day, to its end
    QString operatorName;
    QString action;
    QString student; // the line's 学号
};

// Where a line stands in the journal's window: newest first by time, lines of one second by sequence.
struct Place
{
    QString time;
    qint64 sequence = 0;
};

// The lines that pass the filter, newest first: the first count of them, or the first count after the
// line at `after`. The window pages by the place of its last line (one index range on the time and
// sequence), so a page costs the same on the first day and after ten years.
std::vector<Line> newestLines(db::Database &database, const LineFilter &filter,
                              const std::optional<Place> &after, int count);

// The action names a reader filters on, in the order the menus meet them.
QStringList actionNames();

// The operators the journal names, in the engine's order of texts; at most `most` of them.
QStringList operatorNames(db::Database &database, int most = 500);

// A line of a student's history: the line, narrowed to the rows of that student when it touched
// several (a class deleted with its students), and the number the student had then.
struct HistoryLine
{
    Line line;
    QString number;
};

// Every line that touched the student numbered so now, oldest first: the registration (or the first
// line the journal has), the changes, the payments and their corrections, the scores. A number change
// is followed back to the lines of the number before it; lines of an earlier student who had the
// same number (deleted, or renumbered away) are not the student's.
std::vector<HistoryLine> studentHistory(db::Database &database, const QString &number);

} // namespace journal::store
