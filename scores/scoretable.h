#pragma once

#include "platform/db/query.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// The score table of one class in one semester and exam type, as the score browser shows it: a line
// per student, a column per course, each student's total and average. Worked out apart from the
// grid so that the arithmetic and the placing of the courses stand on their own.
namespace scores {

struct ScoreCell
{
    QString text;
    // Below 60: shown in red.
    bool failing = false;
};

struct StudentLine
{
    QString number;
    QString name;
    QString semester;
    QString type;
    // One cell per course column; empty where the student has no score of that course.
    std::vector<ScoreCell> scores;
    QString total;
    ScoreCell average;
};

struct ScoreTable
{
    // The course columns: the first student's courses in the order of that student's rows, then any
    // course a later student has and the first one lacks, in the order they come.
    QStringList courses;
    // In ascending order of student number.
    std::vector<StudentLine> students;
};

// The students of the class (by their present class) with scores of that semester and exam type,
// each student's rows in the order they were stored. One statement for the whole class.
ScoreTable readScoreTable(const QString &className, const QString &semester, const QString &type);
// The statement it reads them with.
db::Query scoreTableQuery(const QString &className, const QString &semester, const QString &type);

// Scores carry at most two decimals, so totals and averages are worked out exactly in hundredths
// of a point rather than in binary fractions.
qint64 toHundredths(double score);
// The shortest decimal text: 23000 is "230", 11990 is "119.9", 10030 is "100.3".
QString hundredthsText(qint64 hundredths);
// The average of `count` scores totalling `totalHundredths`, in tenths, rounded half up from the
// exact value: 59.95 gives 600.
qint64 averageTenths(qint64 totalHundredths, int count);
// The shortest decimal text: 767 is "76.7", 600 is "60".
QString tenthsText(qint64 tenths);

} // namespace scores
