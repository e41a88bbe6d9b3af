#include "courses/planstore.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"

namespace courses {

QStringList catalogue()
{
    return columnTexts(db::Query("select 课程名称 from allkecheng order by 课程名称 collate pinyin"));
}

bool replacePlan(const Plan &plan, Scores scores)
{
    const QString plans = QStringLiteral("classkecheng");
    QList<QVariantList> rows;
    for (const QString &course : plan.courses)
        rows << (plan.key.values() << course);
    db::Transaction transaction;
    Module1::runsql(plan.key.deleteKeyedRows(plans));
    if (scores == Scores::Delete)
        Module1::runsql(plan.key.deleteStudentRows(QStringLiteral("cj")));
    return appendRows(plans, rows) && transaction.commit();
}

} // namespace courses
