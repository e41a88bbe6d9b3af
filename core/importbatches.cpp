/*
 * Stores the rows of an imported sheet with a record of them, and takes them out again later if
 * they still stand as imported. importRows checks the keys, appends the rows, writes one row to
 * daoru and one per imported row to daoruhang, and journals the change, all in one transaction.
 * undoBatch reads the table's present rows and the kept ones, compares their texts, and deletes
 * only when no blocker is found. Both sides depend on rowText: changing its form would make
 * untouched rows of batches already kept look changed.
 */
#include "core/importbatches.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "core/tablerows.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

using schema::sql;

namespace batches {

namespace {

// Goes through kindName, so the stored word is written in one place. A new Kind must be added to
// this list too, or batchesOf skips its batches.
std::optional<Kind> kindNamed(const QString &name)
{
    for (const Kind kind : {Kind::Students, Kind::Classes})
        if (kindName(kind) == name)
            return kind;
    return std::nullopt;
}

// batchesOf reads these columns by position, 0 to 5, so the order here and there must stay the
// same. Callers append their own where or order clause.
const QString batchColumns =
    sql<"select {batch}, {time}, {operatorName}, {file}, {batchKind}, {rowCount} from {daoru}">();

std::vector<Batch> batchesOf(const db::Query &query)
{
    std::vector<Batch> found;
    auto rows = Module1::runsql(query);
    // A refused statement gives no result set, so the caller gets an empty list and no error.
    for (; rows && !rows->eof(); rows->moveNext()) {
        const std::optional<Kind> kind = kindNamed(rows->text(4));
        // A kind this program does not know (a later one's) is not offered: it could not be undone.
        if (!kind)
            continue;
        found.push_back({rows->value(0).toLongLong(), rows->text(1), rows->text(2), rows->text(3), *kind,
                         rows->value(5).toInt()});
    }
    return found;
}

} // namespace

QString kindName(Kind kind)
{
    return kind == Kind::Students ? QStringLiteral("学生") : QStringLiteral("班级");
}

namespace {

bool record(Kind kind, const QString &file, const QList<QVariantList> &rows, int keyColumn)
{
    // Under the caller's write lock, so two desks importing at once cannot take one number.
    auto highest = Module1::runsql(db::Query(sql<"select max({batch}) from {daoru}">()));
    if (!highest)
        return false;
    // On an empty table max() yields a null, which reads as 0, so the first batch is number 1;
    // after 7 comes 8. Undoing the highest batch frees its number for the next import.
    const qint64 number = (highest->eof() ? 0 : highest->value(0).toLongLong()) + 1;
    const QString now = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!appendRows(schema::table::daoru,
                    {{number, now, Module1::curuser, file, kindName(kind), qint64(rows.size())}}))
        return false;
    QList<QVariantList> added;
    added.reserve(rows.size());
    // The key is kept as the row holds it, untrimmed, because keysOf and undoBatch match it
    // against the stored column as it is.
    for (const QVariantList &row : rows)
        added << QVariantList{number, row.value(keyColumn).toString(), rowText(row)};
    return appendRows(schema::table::daoruhang, added);
}

// The journal names the student of a line that touches only one.
QString soleStudent(const Target &target, const QList<QVariantList> &rows)
{
    return target.kind == Kind::Students && rows.size() == 1 ? rows.first().value(target.keyColumn).toString()
                                                             : QString();
}

} // namespace

Outcome importRows(const Target &target, const QString &file, const QList<QVariantList> &rows,
                   const Progress &progress, QString *taken)
{
    db::Transaction transaction;
    QSet<QString> keys;
    for (const QVariantList &row : rows) {
        const QString key = row.value(target.keyColumn).toString().trimmed();
        // Keys are compared trimmed, so "12" and "12 " in one sheet count as the same key and the
        // second one ends the import.
        if (keys.contains(key) || target.isTaken(key)) {
            *taken = key;
            return Outcome::Taken;
        }
        keys.insert(key);
    }
    // With 600 rows and a step of 250 the blocks start at 0, 250 and 500, and progress hears 250,
    // 500 and 600; mid() cuts the last block short. With no rows progress is not called.
    for (qsizetype done = 0; done < rows.size(); done += progressStep) {
        if (!appendRows(target.table, rows.mid(done, progressStep)))
            return Outcome::Refused;
        // Told after the last block too: a cancel before the commit still stores nothing.
        if (progress && !progress(int(std::min(rows.size(), done + progressStep))))
            return Outcome::Cancelled;
    }
    if (!record(target.kind, file, rows, target.keyColumn))
        return Outcome::Refused;
    journal::Changes added;
    for (const QVariantList &row : rows)
        added.push_back(journaled::rowAdded(target.table, row));
    if (!journaled::record({journal::action::importStudents, target.table,
                            rows.isEmpty() ? QString() : journaled::keyOf(target.table, rows.first()),
                            soleStudent(target, rows), added}))
        return Outcome::Refused;
    return transaction.commit() ? Outcome::Written : Outcome::Refused;
}

std::vector<Batch> listBatches()
{
    return batchesOf(db::Query(batchColumns + sql<" order by {batch} desc">()));
}

std::optional<Batch> findBatch(qint64 number)
{
    const std::vector<Batch> found =
        batchesOf(db::Query(batchColumns + sql<" where {batch} = ?">(), {number}));
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::vector<AddedRow> rowsOf(qint64 batch)
{
    // The subquery counts later batches of the same kind that hold the same key. If key 12 came in
    // with student batches 3 and 5, the row of batch 3 gets 1 and is claimed later, while that of
    // batch 5 gets 0. A class batch with an equal key does not count.
    std::vector<AddedRow> found;
    auto rows =
        Module1::runsql(db::Query(sql<"select h.{importedKey}, h.{importedValues}, (select count(*) from "
                                      "{daoruhang} l join {daoru} b on b.{batch} = l.{batch} "
                                      "where l.{importedKey} = h.{importedKey} and l.{batch} > h.{batch} and "
                                      "b.{batchKind} = a.{batchKind}) from {daoruhang} h join {daoru} a "
                                      "on a.{batch} = h.{batch} where h.{batch} = ? order by h.rowid">(),
                                  {batch}));
    for (; rows && !rows->eof(); rows->moveNext())
        found.push_back({rows->text(0), rows->text(1), rows->value(2).toLongLong() > 0});
    return found;
}

QString rowText(const QVariantList &row)
{
    // A JSON array keeps the borders between values, so "ab", "c" and "a", "bc" give different
    // texts. Since each value goes in as text, the number 7 and the text "7" come out alike,
    // whichever type the sheet or the engine used.
    QJsonArray texts;
    for (const QVariant &value : row)
        texts.append(value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                                                        : value.toString());
    return QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
}

db::Query keysOf(qint64 batch, const QString &column)
{
    return db::Query(column + sql<" in (select {importedKey} from {daoruhang} where {batch} = ?)">(),
                     {batch});
}

Undo undoBatch(qint64 batch, const Target &target, int columns, const Shown &shown, const Holders &holders,
               QStringList *blockers)
{
    db::Transaction transaction;
    const std::optional<Batch> found = findBatch(batch);
    // A batch of the other kind also counts as gone: its keys would be looked up in the wrong
    // table.
    if (!found || found->kind != target.kind)
        return Undo::Gone;
    const db::Query ofBatch = keysOf(batch, target.keyName);
    CurrentRows current;
    auto stored = Module1::runsql(db::Query(
        QStringLiteral("select * from %1 where ").arg(target.table) + ofBatch.text, ofBatch.values));
    for (; stored && !stored->eof(); stored->moveNext()) {
        QVariantList row;
        // The values are taken in the table's column order and compared whole, so `columns` must
        // equal the number of values in an imported row; otherwise no text would match.
        for (int column = 0; column < columns; ++column)
            row << stored->value(column);
        const QString key = row[target.keyColumn].toString();
        // A key under two rows (a program before the checks) is no longer the one row imported.
        current.insert(key, {current.contains(key) ? QString() : rowText(row), shown(row)});
    }
    blockers->clear();
    for (const AddedRow &row : rowsOf(batch)) {
        const auto now = current.constFind(row.key);
        // claimedLater is tested apart from the text, since a row imported again may look the same
        // and yet belong to the later batch. The empty text of a doubled key never equals a kept
        // one, which has at least its brackets, so such a key is reported as changed.
        if (row.claimedLater || now == current.constEnd())
            *blockers << QStringLiteral("%1（导入后已删除、改了编号或再次导入）").arg(row.key);
        else if (now->text != row.imported)
            *blockers << QStringLiteral("%1（导入后改过）").arg(now->shown);
    }
    *blockers += holders(ofBatch, current);
    // By now `holders` has been asked even if rows already blocked the undo, so the operator sees
    // the reasons of both sorts at once.
    if (!blockers->isEmpty())
        return Undo::Blocked;
    // Read before the delete, since the journal needs the full values of the rows.
    const journal::Changes removed = journaled::rowsRemoved(target.table, ofBatch);
    Module1::runsql(
        db::Query(QStringLiteral("delete from %1 where ").arg(target.table) + ofBatch.text, ofBatch.values));
    // Must follow the delete above: `ofBatch` finds its keys in daoruhang, and with those lines
    // gone it would pick no rows.
    forget(batch);
    if (!journaled::record(
            {journal::action::undoImport, target.table, removed.empty() ? QString() : removed.front().key,
             removed.size() == 1 && target.kind == Kind::Students ? removed.front().key : QString(),
             removed}))
        return Undo::Refused;
    return transaction.commit() ? Undo::Undone : Undo::Refused;
}

void forget(qint64 batch)
{
    Module1::runsql(db::Query(sql<"delete from {daoruhang} where {batch} = ?">(), {batch}));
    Module1::runsql(db::Query(sql<"delete from {daoru} where {batch} = ?">(), {batch}));
}

} // namespace batches
