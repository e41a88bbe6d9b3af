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

} // namespace scores
