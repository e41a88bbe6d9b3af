/*
 * Collects rows per table and turns them into multi-row inserts. With 200 rows for one table, add
 * writes two batches of 90 through the kept statement, and flush writes the last 20 through one
 * prepared just for them.
 */
#include "tools/tableinserter.h"

#include "platform/db/database.h"
#include "tools/initerror.h"

#include <QStringList>

namespace {

// Rows per statement: few enough that the bound values stay below SQLite's oldest limit (999)
// for the widest table, many enough that the cost of running a statement hardly counts.
constexpr int rowsPerStatement = 90;

} // namespace

void TableInserter::add(const QString &table, const QVariantList &row)
{
    Pending &pending = pending_[table];
    // The batch is bound by this one width, so rows gathered together must all have as many values
    // as the last.
    pending.width = row.size();
    pending.values += row;
    if (++pending.rows == rowsPerStatement)
        write(table, pending);
}

void TableInserter::flush()
{
    for (auto &[table, pending] : pending_)
        if (pending.rows > 0)
            write(table, pending);
}

void TableInserter::write(const QString &table, Pending &pending)
{
    bool written = false;
    if (pending.rows == rowsPerStatement) {
        // The kept statement has the placeholders of its first full batch, so a table's row width
        // must not change afterwards.
        if (!pending.fullStatement)
            pending.fullStatement.emplace(prepared(table, rowsPerStatement, pending.width));
        written = pending.fullStatement->run(pending.values);
    } else {
        written = prepared(table, pending.rows, pending.width).run(pending.values);
    }
    if (!written)
        throw InitError(QStringLiteral("数据表 %1 拒绝写入 / table %1 refused a row").arg(table));
    pending.values.clear();
    pending.rows = 0;
}

db::Statement TableInserter::prepared(const QString &table, int rows, qsizetype width)
{
    // Width 3 and two rows give "values (?,?,?),(?,?,?)"; with no columns named, values go in by
    // column position.
    const QString row =
        QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    std::optional<db::Statement> statement =
        database_.prepare(QStringLiteral("insert into \"%1\" values %2")
                              .arg(table, QStringList(rows, row).join(QLatin1Char(','))));
    if (!statement)
        throw InitError(QStringLiteral("数据表 %1 无法写入 / cannot write to table %1").arg(table));
    return std::move(*statement);
}
