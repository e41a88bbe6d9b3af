#pragma once

#include "core/saved.h"

#include <QString>
#include <QStringList>

#include <vector>

// The writes of the scores subsystem, each all or nothing, and the look-ups score entry makes before
// one.
namespace scores {

// The courses of the plan that the class's grade, major and length of schooling have in the
// semester, in the order the plan's rows come; none for a class that does not exist.
QStringList plannedCourses(const QString &className, const QString &semester);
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

// Adds a cj row per course, in the order given, the texts as given, unless the student has scores in
// the semester for the exam type by then (Saved::Taken): the check and the rows hold the write lock
// together, so two desks entering the same student cannot both store a set. Written only once every
// row is committed; a refused row leaves none of them.
Saved saveScores(const StudentScores &scores);

} // namespace scores
