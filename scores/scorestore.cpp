#include "scores/scorestore.h"

#include "core/cohortsemester.h"
#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"

namespace scores {

namespace {

const QString scoreTable = QStringLiteral("cj");

} // namespace

QStringList examTypes()
{
    return columnTexts(db::Query("select * from kaoshileixing"));
}

bool hasScores(const QString &number, const QString &semester, const QString &type)
{
    return holdsRow(db::Query(QStringLiteral("select 学号 from cj where 学号 = ? and 学期 = ? and 类型 = ?"),
                              {number, semester, type}));
}

bool saveScores(const StudentScores &scores)
{
    QList<QVariantList> rows;
    for (const CourseScore &course : scores.courses)
        rows << QVariantList{scores.number, scores.semester, scores.type, course.course, course.score};
    // One commit for the whole entry: a student never has half a set of scores.
    db::Transaction transaction;
    return appendRows(scoreTable, rows) && transaction.commit();
}

void deleteScores(const db::Query &which)
{
    Module1::runsql(db::Query(QStringLiteral("delete from cj where ") + which.text, which.values));
}

void deleteOfCohort(const CohortSemester &key)
{
    Module1::runsql(key.deleteStudentRows(scoreTable));
}

void renumberScores(const QString &from, const QString &to)
{
    Module1::runsql(db::Query(QStringLiteral("update cj set 学号 = ? where 学号 = ?"), {to, from}));
}

} // namespace scores
