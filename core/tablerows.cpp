/*
 * Wraps Module1::runsql so that callers get plain texts or a yes or no instead of a record set to
 * test and walk.
 */
#include "core/tablerows.h"

#include "core/module1.h"

QStringList columnTexts(const db::Query &query)
{
    QStringList texts;
    auto rows = Module1::runsql(query);
    if (!rows)
        return texts;
    for (; !rows->eof(); rows->moveNext())
        texts << rows->text(0);
    return texts;
}

bool holdsRow(const db::Query &query)
{
    auto rows = Module1::runsql(query);
    return rows && !rows->eof();
}

bool appendRows(const QString &table, const QList<QVariantList> &rows)
{
    // Opened only to add to: the set reads none of the rows already there.
    auto added = Module1::runsql(db::Query(QStringLiteral("select * from %1 where 1 = 0").arg(table)));
    if (!added)
        return false;
    // An empty list writes nothing and still gives true. A row shorter than the table sets only
    // its leading columns.
    for (const QVariantList &row : rows) {
        added->addNew();
        for (int i = 0; i < row.size(); ++i)
            added->setValue(i, row[i]);
        if (!added->write())
            return false;
    }
    return true;
}
