#pragma once

#include "platform/report/document.h"
#include "scores/scorestatistics.h"
#include "scores/scoretable.h"

#include <QImage>
#include <QString>

#include <vector>

// The score reports on paper: a class's score sheet, a student's transcript and the statistics of
// a grade or class. Failing marks are bold and underlined, so that a black-and-white printer shows
// them too.
namespace scores {

// What a report's heading names besides the school.
struct SheetHeading
{
    QString school;
    QString className; // a class, or a grade for the statistics of every class of it
    QString semester;
    QString type;
};

// One line per student in number order with every course, the total, the average and the place;
// a foot with each course's average and pass rate. Across the page when there are more than eight
// courses; every page repeats the heading and the column captions.
report::Document classScoreSheet(const ScoreTable &table, const SheetHeading &heading);

// The student's particulars, each semester and exam type a block of its courses with the total and
// the average, and a line for the office's stamp.
report::Document transcriptSheet(const Transcript &transcript, const QString &school);

// The statistics table and, under it, the distribution of one course; the lines across every class
// chosen stand under acrossCaption.
report::Document statisticsSheet(const std::vector<CourseFigures> &lines, const QString &acrossCaption,
                                 const SheetHeading &heading, const QImage &distribution);

// A statistics line's texts: course, class (or acrossCaption), count, average, highest, lowest, pass
// and excellence rates, spread.
QStringList figuresTexts(const CourseFigures &line, const QString &acrossCaption);

// More courses than this turn the score sheet across the page.
inline constexpr int uprightCourses = 8;

} // namespace scores
