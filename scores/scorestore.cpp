/*
 * Reads, adds, renumbers and deletes exam scores through SQL built from schema names, with the
 * values bound separately. saveScores is the one function here that opens a transaction, and it
 * checks, appends, journals and commits inside it. The functions taking a Changes only collect
 * their rows there and leave the journal line and the commit to the caller. Removing a cohort's
 * scores goes through deleteScores, so its rows are collected the same way.
 */
#include "scores/scorestore.h"

#include "core/cohortsemester.h"
#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "core/tablerows.h"
#include "platform/db/blanks.h"
#include "platform/db/transaction.h"

using schema::sql;

namespace scores {

namespace {

const QString &scoreTable = schema::table::cj;

} // namespace

QStringList examTypes()
{
    return columnTexts(
        db::Query(sql<"select {examType} from {kaoshileixing} order by {examType} collate pinyin">()));
}

maintenance::StoredRows examTypeRows()
{
    return {schema::table::kaoshileixing, schema::column::examType};
}

// The SQL trims only the stored side and `type` is bound as passed, so a caller must trim it first
// or nothing matches. Testing for empty up front keeps a blank stored type from matching an empty
// one.
bool isExamType(const QString &type)
{
    return !type.isEmpty() &&
           holdsRow(db::Query(sql<"select {examType} from {kaoshileixing} where ">() +
                                  db::trimmed(schema::column::examType) + QStringLiteral(" = ?"),
                              {type}));
}

// One matching row settles it: a student with a single course entered already counts, and
// saveScores then answers Taken.
bool hasScores(const QString &number, const QString &semester, const QString &type)
{
    return holdsRow(db::Query(sql<"select {studentNumber} from {cj} where {studentNumber} = ? and {semester} "
                                  "= ? and {examType} = ?">(),
                              {number, semester, type}));
}

std::vector<ScoreSample> scoreSamples(const QString &grade, const QString &className, const QString &semester,
                                      const QString &type)
{
    // Students count under their present class, as the score browser lists them. The grade's few
    // classes lead the look-up: their students by class, then each one's scores by number.
    const QString select =
        sql<"select {xj}.{className}, {cj}.{course}, {cj}.{score} from {xj} inner join {cj} on "
            "{cj}.{studentNumber} = "
            "{xj}.{studentNumber} and {cj}.{semester} = ? and {cj}.{examType} = ? where ">();
    // Within a class only rowid decides, so the rows of several students can alternate; a reader
    // must not expect each student's rows side by side.
    const QString order = sql<" order by {xj}.{className} collate pinyin, {cj}.rowid">();
    // The semester and exam type stand in the join, ahead of the where clause, so they are bound
    // first and the grade or class last.
    const db::Query query =
        className.isEmpty()
            ? db::Query(select + sql<"{xj}.{className} in (select {className} from {classes} where ">() +
                            classValue(KeyColumn::Grade) + QStringLiteral(" = ?)") + order,
                        {semester, type, grade.trimmed()})
            : db::Query(select + sql<"{xj}.{className} = ?">() + order, {semester, type, className});
    std::vector<ScoreSample> samples;
    // Without a result set the loop never runs, and the caller gets the same empty list as for no
    // scores.
    auto rows = Module1::runsql(query);
    for (; rows && !rows->eof(); rows->moveNext())
        samples.push_back({rows->text(0), rows->text(1), rows->value(2)});
    return samples;
}

Saved saveScores(const StudentScores &scores)
{
    // The values carry no column names, so their order here has to stay that of the columns of cj.
    QList<QVariantList> rows;
    for (const CourseScore &course : scores.courses)
        rows << QVariantList{scores.number, scores.semester, scores.type, course.course, course.score};
    // One commit for the whole entry: a student never has half a set of scores.
    db::Transaction transaction;
    // This has to come after the transaction is opened; leaving here commits nothing.
    if (hasScores(scores.number, scores.semester, scores.type))
        return Saved::Taken;
    journal::Changes entered;
    for (const QVariantList &row : rows)
        entered.push_back(journaled::rowAdded(scoreTable, row));
    // The chain stops at the first step that fails, so the commit is reached only when both the
    // rows and their journal line are in.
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
    // The rows are collected before the delete, since afterwards `which` would find none of them.
    journal::append(into, journaled::rowsRemoved(scoreTable, which));
    Module1::runsql(db::Query(sql<"delete from {cj} where ">() + which.text, which.values));
}

QStringList studentsWithScores(const db::Query &which)
{
    // The condition is followed by the grouping, so `which` must be a bare condition without an
    // order of its own.
    return columnTexts(db::Query(sql<"select {studentNumber} from {cj} where ">() + which.text +
                                     sql<" group by {studentNumber}">(),
                                 which.values));
}

void deleteOfCohort(const CohortSemester &key, journal::Changes &into)
{
    deleteScores(key.ofItsStudents(), into);
}

void renumberScores(const QString &from, const QString &to, journal::Changes &into)
{
    // One condition serves both the journal and the update, so the rows recorded are the rows
    // changed. It must be recorded first: after the update no row has the old number.
    const db::Query ofNumber(sql<"{studentNumber} = ?">(), {from});
    journal::append(into, journaled::rowsChanged(scoreTable, ofNumber, schema::column::studentNumber, to));
    // The new number fills the set clause, which comes before the condition, hence `to` ahead of
    // `from`.
    Module1::runsql(
        db::Query(sql<"update {cj} set {studentNumber} = ? where ">() + ofNumber.text, {to, from}));
}

// Only builds the query; the caller runs it. The inner join leaves out scores whose number has no
// row in xj.
db::Query scoresOfClass(const QString &className, const QString &semester, const QString &type)
{
    // Students are picked by their present class.
    return db::Query(sql<"select {cj}.{studentNumber}, {xj}.{name}, {cj}.{semester}, {cj}.{examType}, "
                         "{cj}.{course}, {cj}.{score} from {cj} inner join {xj} "
                         "on {xj}.{studentNumber} = {cj}.{studentNumber} where {xj}.{className} = ? and "
                         "{cj}.{semester} = ? and {cj}.{examType} = ? "
                         "order by {cj}.{studentNumber}, {cj}.rowid">(),
                     {className, semester, type});
}

// Reads cj alone, so scores are found even for a number without a row in xj.
std::optional<db::RecordSet> scoresOfStudent(const QString &number)
{
    return Module1::runsql(db::Query(sql<"select {semester}, {examType}, {course}, {score} from {cj} where "
                                         "{studentNumber} = ? order by {semester}, rowid">(),
                                     {number}));
}

} // namespace scores
