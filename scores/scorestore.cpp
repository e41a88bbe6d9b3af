#include "scores/scorestore.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"

namespace scores {

namespace {

// A command gives no result set either way; the transaction knows whether the engine refused it.
bool runCommitted(const db::Query &command)
{
    db::Transaction transaction;
    Module1::runsql(command);
    return transaction.commit();
}

} // namespace

bool saveScores(const StudentScores &scores)
{
    QList<QVariantList> rows;
    for (const CourseScore &course : scores.courses)
        rows << QVariantList{scores.number, scores.semester, scores.type, course.course, course.score};
    // One commit for the whole entry: a student never has half a set of scores.
    db::Transaction transaction;
    return appendRows(QStringLiteral("cj"), rows) && transaction.commit();
}

bool renameExamType(const QString &stored, const QString &newName)
{
    return runCommitted(
        db::Query(QStringLiteral("update kaoshileixing set 类型 = ? where 类型 = ?"), {newName, stored}));
}

bool deleteExamType(const QString &stored)
{
    return runCommitted(db::Query(QStringLiteral("delete from kaoshileixing where 类型 = ?"), {stored}));
}

} // namespace scores
