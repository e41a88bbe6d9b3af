/*
 * Stores and reads class plans, one row per course under a cohort and semester key, and gives
 * access to the course catalogue. replacePlan notes the old rows, deletes them, adds the new ones
 * and journals both within one transaction.
 */
#include "courses/planstore.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"
#include "scores/scorestore.h"

using schema::sql;

namespace courses {

namespace {

const QString &plans = schema::table::classkecheng;

} // namespace

Saved replacePlan(const Plan &plan, Scores scores)
{
    QList<QVariantList> rows;
    // The course follows the key's values, so each row is in the column order appendRows writes.
    for (const QString &course : plan.courses)
        rows << (plan.key.values() << course);
    db::Transaction transaction;
    // Delete skips this test, as the operator has already agreed to replace what is there.
    if (scores == Scores::Keep && isPlanned(plan.key))
        return Saved::Taken;
    // Every course of the old plan goes and every course of the new one comes, in their order: the
    // order is the plan's too (score entry lists the courses so).
    journal::Changes changes = journaled::rowsRemoved(plans, plan.key.keyTest());
    for (const QVariantList &row : rows)
        changes.push_back(journaled::rowAdded(plans, row));
    // Must come after rowsRemoved, which needs the old rows still in the table.
    Module1::runsql(plan.key.deleteKeyedRows(plans));
    // The same list of changes is passed on, so the scores taken join the plan's journal line.
    if (scores == Scores::Delete)
        scores::deleteOfCohort(plan.key, changes);
    return appendRows(plans, rows) &&
                   journaled::record(
                       {journal::action::setPlan, plans, journal::keyText(plan.key.values()), {}, changes}) &&
                   transaction.commit()
               ? Saved::Written
               : Saved::Refused;
}

bool isPlanned(const CohortSemester &key)
{
    return holdsRow(key.selectKeyedRows(plans, schema::column::course));
}

QStringList plannedCourses(const QString &className, const QString &semester)
{
    return columnTexts(keyedRowsOfClass(plans, schema::column::course, className, semester));
}

QStringList catalogue()
{
    return columnTexts(
        db::Query(sql<"select {course} from {allkecheng} order by {course} collate pinyin">()));
}

maintenance::StoredRows catalogueRows()
{
    return {schema::table::allkecheng, schema::column::course};
}

} // namespace courses
