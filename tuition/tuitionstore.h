#pragma once

#include "core/cohortsemester.h"

namespace tuition {

// The tuition the students of a grade, major and length of schooling owe for a semester, in yuan.
struct Setting
{
    CohortSemester key;
    double fee = 0;
};

// What replacing a setting does to the payments already recorded under it.
enum class Payments { Keep, Delete };

// Stores the setting in place of any stored under its key. With Payments::Delete the semester's
// payments of every student of the key's classes go too: they were reckoned against the old amount,
// and the operator has agreed to lose them. The texts are stored as given. All or nothing: true only
// once everything is committed.
bool replaceSetting(const Setting &setting, Payments payments);

} // namespace tuition
