#pragma once

#include <QString>
#include <QStringList>

// The semesters the entry screens offer. Fees and courses name the same terms with different suffixes
// ("年度…" and "年级…"), and a table keeps to one of them, so every label is made here from its
// family rather than typed out by a screen.
namespace semesters {

enum class Family { Fee, Course };
enum class Term { First, Second };

// "2007---2008年度第一学期": the school year that starts in startYear, its term, in the family's words.
QString label(int startYear, Term term, Family family);

// Whether a list starts with an empty entry, so that a query can leave the semester open.
enum class Lead { None, EmptyEntry };

struct SemesterList
{
    QStringList labels;
    // The entry a screen selects when it fills its box.
    int preselected = 0;
};

// The two terms of the school years starting in the year before the clock's current year, in that
// year and in the year after. Up to August the entry preselected is the term in progress, the second
// one of the school year begun the year before; from September, the first one of the year begun now.
// A list led by an empty entry preselects that entry instead, whatever the month.
SemesterList semesterList(Family family, Lead lead = Lead::None);

} // namespace semesters
