#include "scores/scorestore.h"

#include "core/cohortsemester.h"
#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/tablerows.h"
#include "platform/db/blanks.h"
#include "platform/db/transaction.h"

namespace scores {

namespace {

const QString &scoreTable = schema::table::cj;

} // namespace

QStringList examTypes()
{
    return columnTexts(db::Query("select 类型 from kaoshileixing order by 类型 collate pinyin"));
}

bool isExamType(const QString &type)
{
    return !type.isEmpty() &&
           holdsRow(db::Query(QStringLiteral("select 类型 from kaoshileixing where ") +
                                  db::trimmed(QStringLiteral("类型")) + QStringLiteral(" = ?"),
                              {type}));
}

bool hasScores(const QString &number, const QString &semester, const QString &type)
{
    return holdsRow(db::Query(QStringLiteral("select 学号 from cj where 学号 = ? and 学期 = ? and 类型 = ?"),
                              {number, semester, type}));
}

std::vector<ScoreSample> scoreSamples(const QString &grade, const QString &className, const QString &semester,
                                      const QString &type)
{
    // Students count under their present class, as the score browser lists them. The grade's few
    // classes lead the look-up: their students by class, then each one's scores by number.
    const QString select =
        QStringLiteral("select xj.班级, cj.课程名称, cj.分数 from xj inner join cj on cj.学号 = "
                       "xj.学号 and cj.学期 = ? and cj.类型 = ? where ");
    const QString order = QStringLiteral(" order by xj.班级 collate pinyin, cj.rowid");
    const db::Query query =
        className.isEmpty()
            ? db::Query(select + QStringLiteral("xj.班级 in (select 班级 from class where ") +
                            classValue(KeyColumn::Grade) + QStringLiteral(" = ?)") + order,
                        {semester, type, grade.trimmed()})
            : db::Query(select + QStringLiteral("xj.班级 = ?") + order, {semester, type, className});
    std::vector<ScoreSample> samples;
    auto rows = Module1::runsql(query);
    for (; rows && !rows->eof(); rows->moveNext())
        samples.push_back({rows->text(0), rows->text(1), rows->value(2)});
    return samples;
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
    journal::Changes entered;
    for (const QVariantList &row : rows)
        entered.push_back(journaled::rowAdded(scoreTable, row));
    return appendRows(scoreTable, rows) &&
                   journaled::record({journal::action::enterScores, scoreTable,
                                      journal::keyText({scores.number, scores.semester, scores.type}),
                                      scores.number, entered}) &&
                   transaction.commit()
               ? Saved::Written
               : Saved::Refused;
}

void deleteScores(const db::Query &which, journal::Changes &into)
{
    journal::append(into, journaled::rowsRemoved(scoreTable, which));
    Module1::runsql(db::Query(QStringLiteral("delete from cj where ") + which.text, which.values));
}

QStringList studentsWithScores(const db::Query &which)
{
    return columnTexts(db::Query(QStringLiteral("select 学号 from cj where ") + which.text +
                                     QStringLiteral(" group by 学号"),
                                 which.values));
}

void deleteOfCohort(const CohortSemester &key, journal::Changes &into)
{
    deleteScores(key.ofItsStudents(), into);
}

void renumberScores(const QString &from, const QString &to, journal::Changes &into)
{
    const db::Query ofNumber(QStringLiteral("学号 = ?"), {from});
    journal::append(into, journaled::rowsChanged(scoreTable, ofNumber, QStringLiteral("学号"), to));
    Module1::runsql(db::Query(QStringLiteral("update cj set 学号 = ? where ") + ofNumber.text, {to, from}));
}

db::Query scoresOfClass(const QString &className, const QString &semester, const QString &type)
{
    // Students are picked by their present class.
    return db::Query(
        QStringLiteral(
            "select cj.学号, xj.姓名, cj.学期, cj.类型, cj.课程名称, cj.分数 from cj inner join xj "
            "on xj.学号 = cj.学号 where xj.班级 = ? and cj.学期 = ? and cj.类型 = ? "
            "order by cj.学号, cj.rowid"),
        {className, semester, type});
}

std::optional<db::RecordSet> scoresOfStudent(const QString &number)
{
    return Module1::runsql(db::Query(
        QStringLiteral("select 学期, 类型, 课程名称, 分数 from cj where 学号 = ? order by 学期, rowid"),
        {number}));
}

} // namespace scores
