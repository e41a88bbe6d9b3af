#include "journal/journalstore.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"

namespace journal::store {

namespace {

const QString lineColumns = QStringLiteral("序号, 时间, 操作员, 动作, 表名, 主键, 学号, 变化, 前哈希, 哈希");

} // namespace

bool isKept(db::Database &database)
{
    return !database.columnNames(table).isEmpty();
}

std::optional<ChainEnd> chainEnd(db::Database &database)
{
    auto last = database.open(
        db::Query(QStringLiteral("select 序号, 哈希 from caozuojilu order by 序号 desc limit 1")));
    if (!last || last->eof())
        return std::nullopt;
    return ChainEnd{last->value(0).toLongLong(), last->text(1)};
}

bool append(db::Database &database, const Line &line)
{
    return database.execute(db::Query(
        QStringLiteral("insert into caozuojilu (%1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(lineColumns),
        {line.sequence, line.time, line.operatorName, line.action, line.table, line.key, line.student,
         line.changes, line.previousHash, line.hash}));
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
        if (!database.execute(
                db::Query(QStringLiteral("insert into caozuojilu_xuesheng (序号, 学号) values ") +
                              QStringList(some.size(), QStringLiteral("(?, ?)")).join(QLatin1Char(',')),
                          values)))
            return false;
    }
    return true;
}

std::vector<Line> linesAfter(db::Database &database, qint64 after, int count)
{
    std::vector<Line> lines;
    std::optional<db::Statement> rows = database.prepare(
        QStringLiteral("select %1 from caozuojilu where 序号 > ? order by 序号 limit ?").arg(lineColumns));
    if (!rows || !rows->run({after, count}))
        return lines;
    lines.reserve(size_t(count));
    for (; rows->onRow(); rows->next())
        lines.push_back({rows->value(0).toLongLong(), rows->text(1), rows->text(2), rows->text(3),
                         rows->text(4), rows->text(5), rows->text(6), rows->text(7), rows->text(8),
                         rows->text(9)});
    return lines;
}

} // namespace journal::store
