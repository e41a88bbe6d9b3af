#pragma once

#include "core/cohortsemester.h"
#include "core/saved.h"
#include "core/storedrows.h"

#include <QStringList>

namespace courses {

// The courses the classes of a grade, major and length of schooling take in a semester.
struct Plan
{
    CohortSemester key;
    QStringList courses;
};

// What replacing a plan does to the scores already recorded under it.
enum class Scores { Keep, Delete };

// The key holds a plan, of however many courses.
bool isPlanned(const CohortSemester &key);

// Stores the plan in place of any stored under its key, one row per course in the given order. With
// Scores::Delete the semester's scores of every student of the key's classes go too, of every exam
// type: they were entered for the old courses, and the operator has agreed to lose them. With
// Scores::Keep the key held no plan when the window looked; another desk may have stored one since,
// which the save finds under the write lock: Saved::Taken then, nothing written, for the operator to
// be asked. The texts are stored as given. All or nothing: Saved::Written only once everything is
// committed. One journal line (课程设置) has the old plan's rows, the new one's and the scores taken.
Saved replacePlan(const Plan &plan, Scores scores);
// The courses of the plan that the class's grade, major and length of schooling have in the
// semester, in the order the plan's rows come; none for a class that does not exist.
QStringList plannedCourses(const QString &className, const QString &semester);

// Every course of the catalogue (allkecheng), in pinyin order.
QStringList catalogue();
// The catalogue's rows as 基本课程设置 keeps them by hand, by course name.
maintenance::StoredRows catalogueRows();

} // namespace courses
