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
    // The score read as a number, in hundredths of a point; only where the student has a score.
    qint64 hundredths = 0;
    bool present = false;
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
    qint64 totalHundredths = 0;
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

// One student's scores on paper: every semester and exam type the student has scores of, each a
// block of its courses with their total and average, under the student's particulars.
struct TranscriptCourse
{
    QString course;
    ScoreCell score;
};

struct TranscriptBlock
{
    QString semester;
    QString type;
    std::vector<TranscriptCourse> courses;
    QString total;
    ScoreCell average;
};

struct Transcript
{
    QString number;
    QString name;
    QString className;
    QString major;
    QString born;     // short date text
    QString enrolled; // short date text
    // Semesters in order, each semester's exam types in the order they were entered.
    std::vector<TranscriptBlock> blocks;
};

// The transcript of the student; no number when there is no such student.
Transcript readTranscript(const QString &number);

// A stored score as a cell: its text, failing below 60, its value in hundredths. A score stored
// as text (a row written by hand) counts as the number it starts with.
ScoreCell scoreCell(const QVariant &stored);
// The average of `count` scores as a cell: rounded half up to one decimal, failing below 60.
ScoreCell averageCell(qint64 totalHundredths, int count);

// Scores of 60 and more pass.
inline constexpr int passingScore = 60;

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
