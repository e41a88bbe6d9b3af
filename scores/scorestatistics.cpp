/*
 * Works out score figures from whole numbers: scores in hundredths of a point, averages and rates
 * in tenths, so that limits are compared exactly and text is made only at the end. figuresOf does
 * the counting for one set of scores; courseFigures and columnFigures merely sort samples or table
 * columns into such sets and call it. totalRanks stands apart and needs only the students' totals.
 */
#include "scores/scorestatistics.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>

namespace scores {

namespace {

// The share part / whole in tenths of a percent, rounded half up: floor(1000 part / whole + 1/2).
qint64 percentTenths(qint64 part, qint64 whole)
{
    // 2 of 3 gives (4000 + 3) / 6 = 667, that is 66.7%. The whole must not be zero; figuresOf
    // returns before calling this for an empty set.
    return (2000 * part + whole) / (2 * whole);
}

qint64 deviationHundredths(const std::vector<qint64> &values)
{
    // n Σx² − (Σx)² is exact in whole hundredths; only the root needs a fraction.
    long double sum = 0;
    long double squares = 0;
    for (const qint64 value : values) {
        sum += value;
        squares += static_cast<long double>(value) * value;
    }
    const auto count = static_cast<long double>(values.size());
    const long double spread = std::max<long double>(0, count * squares - sum * sum);
    // The divisor is n, not n - 1. For 60 and 80, stored as 6000 and 8000, the spread is 200000000
    // - 196000000 = 4000000; its root 2000 halved is 1000, or 10.00 points.
    return std::llround(std::sqrt(spread) / count);
}

} // namespace

int bandOf(qint64 hundredths)
{
    int band = 0;
    // 5999 (59.99 points) stays in band 0 and 6000 moves to band 1. Scores beyond either end fall
    // into the first or last band, so the result is always a valid index.
    while (band + 1 < bandCount && hundredths >= qint64(bandFloors[size_t(band + 1)]) * 100)
        ++band;
    return band;
}

Figures figuresOf(const std::vector<qint64> &scoresInHundredths)
{
    Figures figures;
    // An empty set has no lowest or highest to dereference and no count to divide by.
    if (scoresInHundredths.empty())
        return figures;
    const auto [lowest, highest] = std::minmax_element(scoresInHundredths.begin(), scoresInHundredths.end());
    qint64 total = 0;
    qint64 passed = 0;
    qint64 excellent = 0;
    for (const qint64 score : scoresInHundredths) {
        total += score;
        passed += score >= passingScore * 100 ? 1 : 0;
        excellent += score >= excellentScore * 100 ? 1 : 0;
        ++figures.bands[size_t(bandOf(score))];
    }
    const auto count = qint64(scoresInHundredths.size());
    figures.count = int(count);
    figures.averageTenths = averageTenths(total, int(count));
    figures.highestHundredths = *highest;
    figures.lowestHundredths = *lowest;
    figures.passTenths = percentTenths(passed, count);
    figures.excellentTenths = percentTenths(excellent, count);
    figures.deviationHundredths = deviationHundredths(scoresInHundredths);
    return figures;
}

QString percentText(qint64 tenths)
{
    return QStringLiteral("%1.%2%").arg(tenths / 10).arg(tenths % 10);
}

std::vector<CourseFigures> courseFigures(const std::vector<ScoreSample> &samples)
{
    // The hashes keep no order, so these lists remember courses and classes as they first appear,
    // and that order becomes the order of the lines.
    QStringList courses;
    QStringList classes;
    QHash<QString, std::vector<qint64>> ofCourse;
    QHash<QPair<QString, QString>, std::vector<qint64>> ofClass;
    for (const ScoreSample &sample : samples) {
        const qint64 hundredths = scoreCell(sample.score).hundredths;
        if (!ofCourse.contains(sample.course))
            courses << sample.course;
        if (!classes.contains(sample.className))
            classes << sample.className;
        ofCourse[sample.course].push_back(hundredths);
        ofClass[{sample.course, sample.className}].push_back(hundredths);
    }
    std::vector<CourseFigures> lines;
    for (const QString &course : courses) {
        lines.push_back({course, QString(), figuresOf(ofCourse.value(course))});
        // With a single class its line would only repeat the one across all classes. The classes
        // are counted over all samples, not per course.
        if (classes.size() < 2)
            continue;
        for (const QString &className : classes) {
            const auto found = ofClass.constFind({course, className});
            // A class without a score in this course gets no line.
            if (found != ofClass.constEnd())
                lines.push_back({course, className, figuresOf(*found)});
        }
    }
    return lines;
}

std::vector<Figures> columnFigures(const ScoreTable &table)
{
    std::vector<Figures> columns;
    for (size_t column = 0; column < size_t(table.courses.size()); ++column) {
        std::vector<qint64> scores;
        for (const StudentLine &student : table.students)
            if (column < student.scores.size() && student.scores[column].present)
                scores.push_back(student.scores[column].hundredths);
        columns.push_back(figuresOf(scores));
    }
    return columns;
}

std::vector<int> totalRanks(const ScoreTable &table)
{
    std::vector<qint64> totals;
    for (const StudentLine &student : table.students)
        totals.push_back(student.totalHundredths);
    std::vector<qint64> highestFirst = totals;
    std::sort(highestFirst.begin(), highestFirst.end(), std::greater<>());
    std::vector<int> ranks;
    for (const qint64 total : totals) {
        // In the descending list this finds the first total not above the student's own, so equal
        // totals share a place and the next one is skipped: 280, 270, 270, 250 give 1, 2, 2, 4.
        const auto better =
            std::lower_bound(highestFirst.begin(), highestFirst.end(), total, std::greater<>());
        ranks.push_back(int(better - highestFirst.begin()) + 1);
    }
    return ranks;
}

} // namespace scores
