#include "journal/journalstore.h"

#include "core/statementtext.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"

#include <algorithm>

namespace journal::store {

namespace {

using schema::sql;

const QString lineColumns = sql<"{sequence}, {time}, {operatorName}, {action}, {tableName}, {rowKey}, "
                                "{studentNumber}, {changes}, {previousHash}, {hash}">();

// The rows the query gives, each made by `make` from the statement on it, in the order they come.
template <typename Row, typename Make>
std::vector<Row> rowsOf(db::Database &database, const db::Query &query, const Make &make)
{
    std::vector<Row> rows;
    std::optional<db::Statement> statement = database.prepare(query.text);
    if (!statement || !statement->run(query.values))
        return rows;
    for (; statement->onRow(); statement->next())
        rows.push_back(make(*statement));
    return rows;
}

// The lines a select of lineColumns gives, every field, in the order the rows come.
std::vector<Line> linesOf(db::Database &database, const db::Query &query)
{
    return rowsOf<Line>(database, query, [](const db::Statement &row) {
        return Line{row.value(0).toLongLong(),
                    row.text(1),
                    row.text(2),
                    row.text(3),
                    row.text(4),
                    row.text(5),
                    row.text(6),
                    row.text(7),
                    row.text(8),
                    row.text(9)};
    });
}

// The rows of the list of the lines' students a select of rowid, 序号, 学号 gives.
std::vector<StudentLink> linksOf(db::Database &database, const db::Query &query)
{
    return rowsOf<StudentLink>(database, query, [](const db::Statement &row) {
        return StudentLink{row.value(0).toLongLong(), row.value(1).toLongLong(), row.text(2)};
    });
}

} // namespace

bool isKept(db::Database &database)
{
    return !database.columnNames(table).isEmpty();
}

std::optional<ChainEnd> chainEnd(db::Database &database)
{
    db::Statement *last = database.reused(
        sql<"select {sequence}, {hash} from {caozuojilu} order by {sequence} desc limit 1">());
    if (!last || !last->run({}) || !last->onRow())
        return std::nullopt;
    const ChainEnd end{last->value(0).toLongLong(), last->text(1)};
    // Past its one row: the kept statement lets go of the read it started.
    last->next();
    return end;
}

bool append(db::Database &database, const Line &line)
{
    db::Statement *insert = database.reused(
        sql<"insert into {caozuojilu} (%1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)">().arg(lineColumns));
    return insert && insert->run({line.sequence, line.time, line.operatorName, line.action, line.table,
                                  line.key, line.student, line.changes, line.previousHash, line.hash});
}

bool appendStudents(db::Database &database, qint64 sequence, const QStringList &students)
{
    // A few hundred rows a statement: an import of thousands of students costs a server few round trips.
    constexpr qsizetype perStatement = 500;
    for (qsizetype first = 0; first < students.size(); first += perStatement) {
        const QStringList some = students.mid(first, perStatement);
        QVariantList values;
        for (const QString &student : some)
            values << sequence << student;
        db::Statement *insert =
            database.reused(sql<"insert into {caozuojiluXuesheng} ({sequence}, {studentNumber}) values ">() +
                            QStringList(some.size(), QStringLiteral("(?, ?)")).join(QLatin1Char(',')));
        if (!insert || !insert->run(values))
            return false;
    }
    return true;
}

std::vector<StudentLink> studentLinksAfter(db::Database &database, qint64 afterRow, int count)
{
    return linksOf(database,
                   db::Query(sql<"select rowid, {sequence}, {studentNumber} from {caozuojiluXuesheng} "
                                 "where rowid > ? order by rowid limit ?">(),
                             {afterRow, count}));
}

std::vector<StudentLink> studentLinksBetween(db::Database &database, qint64 first, qint64 last)
{
    return linksOf(database,
                   db::Query(sql<"select rowid, {sequence}, {studentNumber} from {caozuojiluXuesheng} "
                                 "where {sequence} >= ? and {sequence} <= ?">(),
                             {first, last}));
}

std::vector<Line> linesAfter(db::Database &database, qint64 after, int count)
{
    return linesOf(
        database,
        db::Query(sql<"select %1 from {caozuojilu} where {sequence} > ? order by {sequence} limit ?">().arg(
                      lineColumns),
                  {after, count}));
}

} // namespace journal::store

// ---- Reading the journal: the journal's window and a student's history ----

namespace journal::store {

namespace {

// The conditions of a read, each with its bound value, all of which must hold.
struct Tests
{
    QStringList tests;
    QVariantList values;

    void add(const QString &test, const QVariant &value)
    {
        tests << test;
        values << value;
    }
    // In the order given, at most count when count is given.
    db::Query query(const QString &order, std::optional<int> count = std::nullopt) const
    {
        QString text = QStringLiteral("select ") + lineColumns + QStringLiteral(" from ") + table;
        if (!tests.isEmpty())
            text += QStringLiteral(" where ") + tests.join(QStringLiteral(" and "));
        text += QStringLiteral(" order by ") + order;
        QVariantList bound = values;
        if (count) {
            text += QStringLiteral(" limit ?");
            bound << *count;
        }
        return db::Query(text, bound);
    }
};

// Midnight of the day as the journal writes its times, which then compare as texts.
QString midnight(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// How a line touches the student numbered `number` then.
struct Touch
{
    enum Kind { Changed, Registered, Removed, NumberedAway, Renumbered } kind = Changed;
    QString earlierNumber; // Renumbered: the number before
};

// The tables whose rows are a student's, keyed by the student number first.
bool isStudentTable(const QString &name)
{
    return name == schema::table::xj || name == schema::table::jf || name == schema::table::cj;
}

// The row belongs to the student numbered so: its key starts with the number.
bool isRowOf(const RowChange &row, const QString &number)
{
    return isStudentTable(row.table) && row.key.section(u'|', 0, 0) == number;
}

const ColumnChange *columnOf(const RowChange &row, const QString &column)
{
    for (const ColumnChange &change : row.columns)
        if (change.column == column)
            return &change;
    return nullptr;
}

// A student's row added or deleted lists every column, 学号 among them with one side null; a change
// lists 学号 only when the number changed, with both sides.
Touch touchOf(const Changes &changes, const QString &number)
{
    for (const RowChange &row : changes) {
        const ColumnChange *studentNumber =
            row.table == schema::table::xj ? columnOf(row, schema::column::studentNumber) : nullptr;
        if (!studentNumber)
            continue;
        const Value &before = studentNumber->before;
        const Value &after = studentNumber->after;
        if (before && after && *after == number && *before != number)
            return {Touch::Renumbered, *before};
        if (before && after && *before == number && *after != number)
            return {Touch::NumberedAway, {}};
        if (!before && after == number)
            return {Touch::Registered, {}};
        if (before == number && !after)
            return {Touch::Removed, {}};
    }
    return {Touch::Changed, {}};
}

// The line's rows of the student alone, for a line of several students; the line whole when it
// names the student or no row of it can be told apart.
Line narrowedTo(const Line &line, const Changes &changes, const QString &number)
{
    if (!line.student.isEmpty())
        return line;
    Changes kept;
    for (const RowChange &row : changes)
        if (isRowOf(row, number))
            kept.push_back(row);
    if (kept.empty())
        return line;
    Line narrowed = line;
    narrowed.table = kept.front().table;
    narrowed.key = kept.front().key;
    narrowed.changes = changesText(kept, narrowed.table, narrowed.key);
    return narrowed;
}

struct Found
{
    Line line;
    Changes changes;
};

// The lines below `below` that touch the number, newest first, as the journal's list of the students
// of each line names them.
std::vector<Found> linesTouching(db::Database &database, const QString &number, std::optional<qint64> below)
{
    QString touching = sql<"select {sequence} from {caozuojiluXuesheng} where {studentNumber} = ?">();
    QVariantList values{number};
    if (below) {
        touching += sql<" and {sequence} < ?">();
        values << *below;
    }
    Tests tests;
    tests.tests << sql<"{sequence} in (">() + touching + u')';
    tests.values = values;
    std::vector<Found> found;
    for (const Line &line : linesOf(database, tests.query(sql<"{sequence} desc">()))) {
        // A line whose changes cannot be read tells nothing of the number; it stays in the history.
        const Changes changes = parseChanges(line.changes, line.table, line.key).value_or(Changes{});
        found.push_back({narrowedTo(line, changes, number), changes});
    }
    return found;
}

} // namespace

std::vector<Line> newestLines(db::Database &database, const LineFilter &filter,
                              const std::optional<Place> &after, int count)
{
    Tests tests;
    if (filter.from.isValid())
        tests.add(sql<"{time} >= ?">(), midnight(filter.from));
    if (filter.to.isValid())
        tests.add(sql<"{time} < ?">(), midnight(filter.to.addDays(1)));
    if (!filter.operatorName.isEmpty())
        tests.add(sql<"{operatorName} = ?">(), filter.operatorName);
    if (!filter.action.isEmpty())
        tests.add(sql<"{action} = ?">(), filter.action);
    if (!filter.student.isEmpty())
        tests.add(sql<"{studentNumber} = ?">(), filter.student);
    if (after) {
        tests.tests << sql<"({time}, {sequence}) < (?, ?)">();
        tests.values << after->time << after->sequence;
    }
    return linesOf(database, tests.query(sql<"{time} desc, {sequence} desc">(), count));
}

QStringList actionNames()
{
    using namespace action;
    return {registerStudent, changeStudent, deleteStudent,  importStudents, addClass,
            changeClass,     deleteClass,   setTuition,     deleteTuition,  pay,
            correctPayment,  setPlan,       enterScores,    addCourse,      changeCourse,
            deleteCourse,    addExamType,   changeExamType, deleteExamType, addUser,
            changePassword,  setSchool,     restore};
}

QStringList operatorNames(db::Database &database, int most)
{
    // One look-up in the index on the operator for each name, from the lowest on: a few statements,
    // where reading every line for its operator would take seconds after ten years.
    const QString lowest = sql<"select min({operatorName}) from {caozuojilu}">();
    QStringList names;
    while (names.size() < most) {
        auto next = database.open(
            names.isEmpty() ? db::Query(lowest)
                            : db::Query(lowest + sql<" where {operatorName} > ?">(), {names.last()}));
        if (!next || next->eof() || next->text(0).isEmpty())
            break;
        names << next->text(0);
    }
    return names;
}

std::vector<HistoryLine> studentHistory(db::Database &database, const QString &number)
{
    std::vector<HistoryLine> history; // newest first while the walk goes back in time
    QString current = number;
    std::optional<qint64> below;
    for (bool walking = !number.isEmpty(); walking;) {
        walking = false;
        for (Found &found : linesTouching(database, current, below)) {
            const Touch touch = touchOf(found.changes, current);
            // The number was an earlier student's before this one had it.
            if (touch.kind == Touch::Removed || touch.kind == Touch::NumberedAway)
                break;
            history.push_back({std::move(found.line), current});
            if (touch.kind == Touch::Registered)
                break;
            if (touch.kind == Touch::Renumbered) {
                below = history.back().line.sequence;
                current = touch.earlierNumber;
                walking = true;
                break;
            }
        }
    }
    std::reverse(history.begin(), history.end());
    return history;
}

} // namespace journal::store
