#pragma once

#include "core/cohortsemester.h"
#include "core/saved.h"
#include "core/storedrows.h"
#include "journal/journal.h"
#include "platform/db/query.h"
#include "platform/db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// The scores (cj) and the exam types (kaoshileixing): the look-ups and writes of every screen and
// store that reaches them, each write all or nothing.
namespace scores {

// Every exam type, in pinyin order, as the lists of score entry and the score browser offer them.
QStringList examTypes();
// The exam types' rows as 考试类型设置 keeps them by hand, by name.
maintenance::StoredRows examTypeRows();
// The type (trimmed) is one of the exam types kept, each compared trimmed; an empty one is none.
bool isExamType(const QString &type);
// The student has scores in the semester for the exam type, of whatever courses.
bool hasScores(const QString &number, const QString &semester, const QString &type);

struct CourseScore
{
    QString course;
    double score = 0;
};

// One student's scores in one semester and exam type: a row per course.
struct StudentScores
{
    QString number;
    QString semester;
    QString type;
    std::vector<CourseScore> courses;
};

// One stored score, as the statistics read it.
struct ScoreSample
{
    QString className;
    QString course;
    QVariant score; // as stored
};

// Every score of the semester and exam type of the students now in the class, or, for an empty
// class, in every class of the grade: classes in pinyin order, each student's rows as stored (the
// order of the plan they were entered under).
std::vector<ScoreSample> scoreSamples(const QString &grade, const QString &className, const QString &semester,
                                      const QString &type);

// What reads the scores of the students now in the class, of the semester and exam type: 学号, 姓名, 学期,
// 类型, 课程名称 and 分数, by student number, each student's rows in the order they were stored (that of the
// plan they were entered under).
db::Query scoresOfClass(const QString &className, const QString &semester, const QString &type);
// Every score of the student: 学期, 类型, 课程名称 and 分数, by semester, each one's rows as stored.
std::optional<db::RecordSet> scoresOfStudent(const QString &number);

// Adds a cj row per course, in the order given, the texts as given, unless the student has scores in
// the semester for the exam type by then (Saved::Taken): the check and the rows hold the write lock
// together, so two desks entering the same student cannot both store a set. Written only once every
// row is committed; a refused row leaves none of them. One journal line (成绩录入) has every row.
Saved saveScores(const StudentScores &scores);

// These three are steps of a removal or a change inside its own transaction: each adds the rows it
// takes or changes to `into`, for that action's journal line.
// Deletes the scores that `which` picks: a condition on the columns of cj with its values, such as
// "学号 = ?".
void deleteScores(const db::Query &which, journal::Changes &into);
// The student numbers that have a score among those `which` picks (a condition on cj.学号), each once.
QStringList studentsWithScores(const db::Query &which);
// Deletes the semester's scores, of every exam type, of every student of the key's classes.
void deleteOfCohort(const CohortSemester &key, journal::Changes &into);
// Moves the student's scores from the number `from` to the number `to`.
void renumberScores(const QString &from, const QString &to, journal::Changes &into);

} // namespace scores
