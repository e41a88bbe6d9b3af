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
    return columnTexts(db::Query("select 类型 from kaoshileixing order by 类型 collate pinyin"));
}

bool hasScores(const QString &number, const QString &semester, const QString &type)
{
    return holdsRow(db::Query(QStringLiteral("select 学号 from cj where 学号 = ? and 学期 = ? and 类型 = ?"),
                              {number, semester, type}));
}

std::vector<ScoreSample> scoreSamples(const QString &grade, const QString &className, const QString &semester,
                                      const QString &type)
{
    // Students count under their present class, as the score browser lists them.
    const QString select =
        QStringLiteral("select xj.班级, cj.课程名称, cj.分数 from cj inner join xj on xj.学号 = cj.学号 ");
    const QString order =
        QStringLiteral(" and cj.学期 = ? and cj.类型 = ? order by xj.班级 collate pinyin, cj.rowid");
    const db::Query query =
        className.isEmpty()
            ? db::Query(
                  select +
                      QStringLiteral("inner join class on class.班级 = xj.班级 where trim(class.年级) = ?") +
                      order,
                  {grade.trimmed(), semester, type})
            : db::Query(select + QStringLiteral("where xj.班级 = ?") + order, {className, semester, type});
    std::vector<ScoreSample> samples;
    auto rows = Module1::runsql(query);
    for (; rows && !rows->eof(); rows->moveNext())
        samples.push_back({rows->text(0), rows->text(1), rows->value(2)});
    return samples;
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
