#pragma once

#include "scores/scorestore.h"
#include "scores/scoretable.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// The figures the office reports of a course's scores: how many, the average, the best and worst,
// the share that passed and that excelled, the spread, and how the scores fall into bands. Worked
// out exactly from the scores in hundredths of a point.
namespace scores {

// 0–59, 60–69, 70–79, 80–89, 90–100.
inline constexpr int bandCount = 5;
// The lowest score of each band.
inline constexpr std::array<int, bandCount> bandFloors{0, 60, 70, 80, 90};
// Scores of 90 and more are excellent.
inline constexpr int excellentScore = 90;

struct Figures
{
    int count = 0;
    // Rounded half up to one decimal, as the score browser rounds a student's average.
    qint64 averageTenths = 0;
    qint64 highestHundredths = 0;
    qint64 lowestHundredths = 0;
    // Percentages in tenths (87.5 % is 875), rounded half up from the exact share.
    qint64 passTenths = 0;
    qint64 excellentTenths = 0;
    // The population standard deviation, rounded to hundredths.
    qint64 deviationHundredths = 0;
    std::array<int, bandCount> bands{};
};

// The figures of the given scores (hundredths of a point); all zero for none.
Figures figuresOf(const std::vector<qint64> &scoresInHundredths);

// The band a score falls in: below 60 the first, 90 and above (even past 100) the last.
int bandOf(qint64 hundredths);

// "87.5%": a percentage kept in tenths.
QString percentText(qint64 tenths);

// One line of the statistics: a course in one class, or across every class chosen.
struct CourseFigures
{
    QString course;
    // The class, or empty for the line across every class.
    QString className;
    Figures figures;
};

// Per course in the order the courses first come: the line across every class, then (when the
// samples hold more than one class) a line per class in the order the classes first come.
std::vector<CourseFigures> courseFigures(const std::vector<ScoreSample> &samples);

// The score sheet's foot: the figures of each course column of a class's table, students without a
// score in that column not counted.
std::vector<Figures> columnFigures(const ScoreTable &table);

// Each student's place by total, highest first; equal totals share a place and the next place is
// skipped (1, 2, 2, 4).
std::vector<int> totalRanks(const ScoreTable &table);

} // namespace scores
