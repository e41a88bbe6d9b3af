#include "courses/planstore.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"

namespace courses {

namespace {

const QString plans = QStringLiteral("classkecheng");

} // namespace

bool isPlanned(const CohortSemester &key)
{
    return holdsRow(key.keyedRows(plans, QStringLiteral("课程名称")));
}

Saved replacePlan(const Plan &plan, Scores scores)
{
    QList<QVariantList> rows;
    for (const QString &course : plan.courses)
        rows << (plan.key.values() << course);
    db::Transaction transaction;
    if (scores == Scores::Keep && isPlanned(plan.key))
        return Saved::Taken;
    Module1::runsql(plan.key.deleteKeyedRows(plans));
    if (scores == Scores::Delete)
        Module1::runsql(plan.key.deleteStudentRows(QStringLiteral("cj")));
    return appendRows(plans, rows) && transaction.commit() ? Saved::Written : Saved::Refused;
}

} // namespace courses
