#pragma once

#include "core/cohortsemester.h"
#include "core/saved.h"

#include <optional>

namespace tuition {

// The tuition the students of a grade, major and length of schooling owe for a semester, in yuan.
struct Setting
{
    CohortSemester key;
    double fee = 0;
};

// What replacing a setting does to the payments already recorded under it.
enum class Payments { Keep, Delete };

// The setting stored under the key, its texts as stored; none when the key holds none.
std::optional<Setting> storedSetting(const CohortSemester &key);

// Whether a setting stored under the key now would stand over payments reckoned against another
// amount: the key holds a setting, and its fee is not `standing` (the fee a setting being changed was
// loaded with, when the operator left it as it was; none when adding).
bool replacesPayments(const CohortSemester &key, std::optional<double> standing);

// Stores the setting in place of any stored under its key. With Payments::Delete the semester's
// payments of every student of the key's classes go too: they were reckoned against the old amount,
// and the operator has agreed to lose them. With Payments::Keep the operator was asked nothing, as
// replacesPayments(key, standing) said; it is asked again under the write lock, and when another
// desk has stored a setting under the key meanwhile nothing is written: Saved::Taken, for the
// operator to be asked. The texts are stored as given. All or nothing: Saved::Written only once
// everything is committed.
Saved replaceSetting(const Setting &setting, Payments payments,
                     std::optional<double> standing = std::nullopt);

} // namespace tuition
