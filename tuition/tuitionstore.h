#pragma once

#include "core/cohortsemester.h"
#include "core/saved.h"

#include <optional>

#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace tuition {

// The tuition the students of a grade, major and length of schooling owe for a semester, in yuan.
struct Setting
{
    CohortSemester key;
    double fee = 0;
};

// What replacing a setting does to the payments already recorded under it.
enum class Payments { Keep, Delete };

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
// everything is committed. One journal line (学费设置) has the setting and the payments it takes.
Saved replaceSetting(const Setting &setting, Payments payments,
                     std::optional<double> standing = std::nullopt);
// Deletes the setting stored under the key. The payments reckoned against it stay: they are the
// students' records. With its journal line (删除学费设置); false when refused.
bool deleteSetting(const CohortSemester &key);

// A setting as stored: its key texts as they stand and its fee, which may be empty.
struct StoredSetting
{
    CohortSemester key;
    QVariant fee;
};
// The setting stored under the key; none when there is none.
std::optional<StoredSetting> settingOf(const CohortSemester &key);

// What the tuition browser and query window show, each setting a row of the key and the fee.
// Every setting, by semester, major and length.
db::Query allSettings();
enum class Order { AsStored, AsAllSettings };
// The settings whose key columns equal the values, the tests joined in the order given.
using KeyValues = std::vector<std::pair<KeyColumn, QString>>;
db::Query settingsMatching(const KeyValues &conditions, Order order);
// Every value one key column holds in the settings, each once, in the list order of its kind.
QStringList storedValues(KeyColumn column);

} // namespace tuition
