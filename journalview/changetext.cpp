#include "journalview/changetext.h"

#include "core/schema.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace journalview {

namespace {

enum class Kind { Added, Removed, Changed };

// An added row has no old value and a deleted one no new value, and either names its key columns;
// a changed row lists only the columns that changed, a key column only with both values. So a change
// of a column from empty is no new row. A table without key columns (the school's one row) has its
// added and deleted rows told by every column.
Kind kindOf(const journal::RowChange &row)
{
    const QStringList key = schema::rowKey(row.table);
    const auto whole = [&](auto side) {
        const bool named = key.isEmpty()
                               ? row.columns.size() >= schema::find(row.table).columns.size()
                               : std::all_of(key.begin(), key.end(), [&](const QString &column) {
                                     return std::any_of(row.columns.begin(), row.columns.end(),
                                                        [&](const auto &c) { return c.column == column; });
                                 });
        return named && !row.columns.empty() && std::all_of(row.columns.begin(), row.columns.end(), side);
    };
    if (whole([](const journal::ColumnChange &c) { return !c.before; }))
        return Kind::Added;
    if (whole([](const journal::ColumnChange &c) { return !c.after; }))
        return Kind::Removed;
    return Kind::Changed;
}

QString verb(Kind kind)
{
    switch (kind) {
    case Kind::Added:
        return QStringLiteral("新增");
    case Kind::Removed:
        return QStringLiteral("删除");
    case Kind::Changed:
        break;
    }
    return QStringLiteral("修改");
}

QString valueText(const journal::Value &value)
{
    return value ? *value : QStringLiteral("（空）");
}

// The key's columns as the operator reads them: "2006001 / 2007---2008年度第一学期".
QString keyWords(const QString &key)
{
    return key.split(u'|').join(QStringLiteral(" / "));
}

QString rowHeading(const journal::RowChange &row)
{
    QString heading = verb(kindOf(row)) + tableName(row.table);
    if (!row.key.isEmpty())
        heading += u' ' + keyWords(row.key);
    return heading;
}

// A column with its value, or of a changed row the old value and the new: "交费：1500 → 2000" in the
// details, "交费 1500 → 2000" between the others of a summary.
QString columnWords(const journal::ColumnChange &column, Kind kind, QChar separator)
{
    switch (kind) {
    case Kind::Added:
        return column.column + separator + valueText(column.after);
    case Kind::Removed:
        return column.column + separator + valueText(column.before);
    case Kind::Changed:
        break;
    }
    return column.column + separator + valueText(column.before) + QStringLiteral(" → ") +
           valueText(column.after);
}

// The row's heading, then its columns; the key's columns stand in the heading already, and of a
// row added or deleted the empty ones say nothing.
QString rowSummary(const journal::RowChange &row)
{
    const Kind kind = kindOf(row);
    const QStringList key = schema::rowKey(row.table);
    QStringList columns;
    for (const journal::ColumnChange &column : row.columns) {
        const bool empty = kind == Kind::Added ? !column.after : kind == Kind::Removed && !column.before;
        if (kind == Kind::Changed || (!key.contains(column.column) && !empty))
            columns << columnWords(column, kind, u' ');
    }
    if (columns.isEmpty())
        return rowHeading(row);
    return rowHeading(row) + u'：' + columns.join(QStringLiteral("，"));
}

// "删除学生档案 30 行、删除交费记录 58 行", in the order the kinds first come.
QString countsSummary(const journal::Changes &changes)
{
    std::vector<std::pair<QString, int>> counts;
    for (const journal::RowChange &row : changes) {
        const QString kind = verb(kindOf(row)) + tableName(row.table);
        const auto found = std::find_if(counts.begin(), counts.end(),
                                        [&](const auto &count) { return count.first == kind; });
        if (found == counts.end())
            counts.emplace_back(kind, 1);
        else
            ++found->second;
    }
    QStringList parts;
    for (const auto &[kind, count] : counts)
        parts << QStringLiteral("%1 %2 行").arg(kind).arg(count);
    return parts.join(u'、');
}

const QString unreadable = QStringLiteral("（无法读出的内容）");

// The changes as the operator reads them: each row's columns in the table's own order (the JSON
// keeps them in the order of their names), the journal's extra facts after them.
std::optional<journal::Changes> readChanges(const journal::Line &line)
{
    std::optional<journal::Changes> changes = journal::parseChanges(line.changes, line.table, line.key);
    if (!changes)
        return std::nullopt;
    for (journal::RowChange &row : *changes) {
        const QStringList order = schema::find(row.table).columnNames();
        const auto place = [&](const journal::ColumnChange &c) {
            const qsizetype at = order.indexOf(c.column);
            return at < 0 ? order.size() : at;
        };
        std::stable_sort(row.columns.begin(), row.columns.end(),
                         [&](const auto &a, const auto &b) { return place(a) < place(b); });
    }
    return changes;
}

} // namespace

QString tableName(const QString &table)
{
    static const QHash<QString, QString> names = {{schema::table::xj, QStringLiteral("学生档案")},
                                                  {schema::table::classes, QStringLiteral("班级")},
                                                  {schema::table::xuefei, QStringLiteral("学费设置")},
                                                  {schema::table::jf, QStringLiteral("交费记录")},
                                                  {schema::table::cj, QStringLiteral("成绩")},
                                                  {schema::table::allkecheng, QStringLiteral("课程")},
                                                  {schema::table::classkecheng, QStringLiteral("班级课程")},
                                                  {schema::table::kaoshileixing, QStringLiteral("考试类型")},
                                                  {schema::table::users, QStringLiteral("用户")},
                                                  {schema::table::shouju, QStringLiteral("收据")},
                                                  {schema::table::xuexiao, QStringLiteral("学校信息")}};
    return names.value(table, table);
}

QString summary(const journal::Line &line)
{
    const std::optional<journal::Changes> changes = readChanges(line);
    if (!changes)
        return unreadable;
    const QString first = rowSummary(changes->front());
    if (changes->size() == 1)
        return first;
    return first + QStringLiteral("；另有") + countsSummary({changes->begin() + 1, changes->end()});
}

QStringList changeLines(const journal::Line &line)
{
    const std::optional<journal::Changes> changes = readChanges(line);
    if (!changes)
        return {unreadable, line.changes};
    QStringList lines;
    for (const journal::RowChange &row : *changes) {
        lines << rowHeading(row) + u'：';
        const Kind kind = kindOf(row);
        for (const journal::ColumnChange &column : row.columns)
            lines << QStringLiteral("    ") + columnWords(column, kind, u'：');
    }
    return lines;
}

QStringList details(const journal::Line &line)
{
    QString heading = QStringLiteral("序号 %1　%2　操作员：%3　动作：%4")
                          .arg(line.sequence)
                          .arg(line.time, line.operatorName, line.action);
    if (!line.student.isEmpty())
        heading += QStringLiteral("　学号：") + line.student;
    return QStringList{heading} + changeLines(line);
}

} // namespace journalview
