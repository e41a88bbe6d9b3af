/*
 * Reads, replaces and deletes the tuition settings and builds the queries that list them. Both
 * writes follow one path: open a transaction, read the stored rows as journal changes, alter the
 * table, record the journal line and commit last, so that a refused journal line leaves the change
 * uncommitted. replaceSetting asks replacesPayments, which reads through settingOf, before it
 * changes anything.
 */
#include "tuition/tuitionstore.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "core/tablerows.h"
#include "payments/paymentstore.h"
#include "platform/db/conditions.h"
#include "platform/db/transaction.h"

using schema::sql;

namespace tuition {

namespace {

const QString &settings = schema::table::xuefei;
const QString settingsOrder = sql<"order by {semester},{major} collate pinyin,{length}">();
const QString everySetting = sql<"select * from {xuefei}">();

// What a new setting under the key does to the stored ones: the first is changed, any other goes.
journal::Changes replacing(const CohortSemester &key, const QVariantList &row)
{
    // The empty list marks the first stored row: with two rows under the key, the first is
    // journaled as replaced and the second as removed; with none, the new row is journaled as
    // added.
    journal::Changes changes;
    for (const QVariantList &stored : journaled::storedRows(settings, key.keyTest()))
        changes.push_back(changes.empty() ? journaled::rowReplaced(settings, stored, row)
                                          : journaled::rowRemoved(settings, stored));
    if (changes.empty())
        changes.push_back(journaled::rowAdded(settings, row));
    return changes;
}

} // namespace

bool replacesPayments(const CohortSemester &key, std::optional<double> standing)
{
    // With 4800 stored, a standing of 4800 gives false, while 5000 or no standing gives true; a
    // key without a setting gives false.
    const std::optional<StoredSetting> stored = settingOf(key);
    // A fee that is no number stands on nothing the window could have loaded.
    return stored &&
           !(standing && stored->fee.typeId() == QMetaType::Double && stored->fee.toDouble() == *standing);
}

Saved replaceSetting(const Setting &setting, Payments payments, std::optional<double> standing)
{
    // Opened before the check, so that its answer still holds when the rows are changed below.
    db::Transaction transaction;
    if (payments == Payments::Keep && replacesPayments(setting.key, standing))
        return Saved::Taken;
    const QVariantList row = setting.key.values() << setting.fee;
    // Read before the delete: afterwards no stored row would be found and a replacement would be
    // journaled as an addition.
    journal::Changes changes = replacing(setting.key, row);
    Module1::runsql(setting.key.deleteKeyedRows(settings));
    if (payments == Payments::Delete)
        payments::store::deletePayments(setting.key.ofItsStudents(), changes);
    // The steps run left to right and stop at the first that fails, so nothing is committed
    // without its row and journal line.
    return appendRows(settings, {row}) &&
                   journaled::record({journal::action::setTuition,
                                      settings,
                                      journal::keyText(setting.key.values()),
                                      {},
                                      changes}) &&
                   transaction.commit()
               ? Saved::Written
               : Saved::Refused;
}

bool deleteSetting(const CohortSemester &key)
{
    db::Transaction transaction;
    const journal::Changes changes = journaled::rowsRemoved(settings, key.keyTest());
    Module1::runsql(key.deleteKeyedRows(settings));
    return journaled::record(
               {journal::action::deleteTuition, settings, journal::keyText(key.values()), {}, changes}) &&
           transaction.commit();
}

std::optional<StoredSetting> settingOf(const CohortSemester &key)
{
    auto row = Module1::runsql(key.selectKeyedRows(settings, QStringLiteral("*")));
    if (!row || row->eof())
        return std::nullopt;
    // Read by position: four key columns, then the fee, the order in which replaceSetting builds
    // its row.
    return StoredSetting{{row->text(0), row->text(1), row->text(2), row->text(3)}, row->value(4)};
}

db::Query allSettings()
{
    return db::Query(everySetting + QStringLiteral("  ") + settingsOrder);
}

db::Query settingsMatching(const KeyValues &conditions, Order order)
{
    db::Conditions where;
    for (const auto &[column, value] : conditions)
        where.add(equalsTest(column), value);
    // Without settingsOrder the database is free to return the rows in any order.
    return order == Order::AsAllSettings ? where.query(everySetting, settingsOrder)
                                         : where.query(everySetting);
}

QStringList storedValues(KeyColumn column)
{
    // Names in pinyin order, grouped since a server sorts a distinct list only as it is selected;
    // grades, lengths and semesters in their plain order.
    const QString name = columnName(column);
    if (column == KeyColumn::Major)
        return columnTexts(
            db::Query(sql<"select %1 from {xuefei} group by %1 order by %1 collate pinyin">().arg(name)));
    return columnTexts(db::Query(sql<"select distinct %1 from {xuefei} order by 1">().arg(name)));
}

} // namespace tuition
