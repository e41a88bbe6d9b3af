#pragma once

#include <QString>

#include <vector>

// The writes of the scores subsystem, each all or nothing.
namespace scores {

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

// Adds a cj row per course, in the order given, the texts as given. True only once every row is
// committed; a refused row leaves none of them.
bool saveScores(const StudentScores &scores);

// The exam type rows whose stored name is exactly `stored` get the new name; scores stored under
// the old name keep it. True once committed.
bool renameExamType(const QString &stored, const QString &newName);
// Deletes the exam type rows whose stored name is exactly `stored`; their scores stay. True once
// committed.
bool deleteExamType(const QString &stored);

} // namespace scores
