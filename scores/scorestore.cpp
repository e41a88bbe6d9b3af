#include "scores/scorestore.h"

#include "core/cohortsemester.h"
#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"

namespace scores {

QStringList plannedCourses(const QString &className, const QString &semester)
{
    return columnTexts(
        keyedRowsOfClass(QStringLiteral("classkecheng"), QStringLiteral("课程名称"), className, semester));
}

bool hasScores(const QString &number, const QString &semester, const QString &type)
{
    return holdsRow(db::Query(QStringLiteral("select 学号 from cj where 学号 = ? and 学期 = ? and 类型 = ?"),
                              {number, semester, type}));
}

Saved saveScores(const StudentScores &scores)
{
    QList<QVariantList> rows;
    for (const CourseScore &course : scores.courses)
        rows << QVariantList{scores.number, scores.semester, scores.type, course.course, course.score};
    // One commit for the whole entry: a student never has half a set of scores.
    db::Transaction transaction;
    if (hasScores(scores.number, scores.semester, scores.type))
        return Saved::Taken;
    return appendRows(QStringLiteral("cj"), rows) && transaction.commit() ? Saved::Written : Saved::Refused;
}

} // namespace scores
