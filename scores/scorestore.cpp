#include "scores/scorestore.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"

namespace scores {

bool saveScores(const StudentScores &scores)
{
    QList<QVariantList> rows;
    for (const CourseScore &course : scores.courses)
        rows << QVariantList{scores.number, scores.semester, scores.type, course.course, course.score};
    // One commit for the whole entry: a student never has half a set of scores.
    db::Transaction transaction;
    return appendRows(QStringLiteral("cj"), rows) && transaction.commit();
}

} // namespace scores
