#pragma once

#include <QString>

// The school the benchmarks read: made once per run with the demo generator (15,000 students unless
// QUORVANE_BENCH_STUDENTS says otherwise), in a temporary program directory that the program's data
// layer then uses, with the demo's super user "bench" logged in.
namespace bench {

QString bigSchoolFile();
int students();
// The grade with the most students, and how many it has.
QString largestGrade();
int studentsOfLargestGrade();
// The class with the most students.
QString largestClass();
// The grade, major and length of schooling with the most students, and its latest semester of
// tuition (年度) and of courses (年级).
struct Cohort
{
    QString grade;
    QString major;
    QString length;
    QString feeSemester;
    QString courseSemester;
};
const Cohort &largestCohort();

// The browsers offer the semesters around today: today is set in that semester's school year (its
// first term's November) for the rest of the run, so that every refill offers it again.
void setTodayIn(const QString &semester);

} // namespace bench
