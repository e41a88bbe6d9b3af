#pragma once

#include "core/cohortsemester.h"
#include "core/saved.h"
#include "platform/db/query.h"
#include "platform/db/recordset.h"

#include <QString>
#include <QStringList>

#include <QStringList>

#include <array>
#include <optional>

namespace browser {
class Conditions;
}

// The writes of the class screens, each all or nothing: a refused statement undoes the whole write
// and the answer is false.
namespace classes::store {

// A row of table class: its seven columns in their order, the class name at position 1.
using ClassRow = std::array<QString, 7>;

// The class's row, every column of class in order; at its end when there is none.
std::optional<db::RecordSet> classRecord(const QString &name);
bool classExists(const QString &name);
// What the class browser lists: for a grade node the classes of that grade, for a class node that
// class, by grade and name.
db::Query classesOfNode(const QString &node);
// Every column of the classes meeting every condition, as the class query hands them over.
db::Query classesMatching(const browser::Conditions &conditions);
// Some class has the grade, major and length of schooling, as stored.
bool cohortHasClass(const QString &grade, const QString &major, const QString &length);
// Every grade, major or length (not semester) the classes have, each once: grades and lengths in
// plain order, majors in pinyin order.
QStringList classValues(KeyColumn column);
// The names of the grade's classes, in pinyin order.
QStringList classesOfGrade(const QString &grade);
// Appends the row.
bool addClass(const ClassRow &row);
// Appends the row unless a class has its name (trimmed) by then (Saved::Taken), the check and the
// append under one write lock.
Saved addNewClass(const ClassRow &row);
// Puts the row in place of the class stored under `name`. A class that changes its name takes its
// students along; their payments and scores follow them by student number.
bool replaceClass(const QString &name, const ClassRow &row);
// Deletes the class with its students and their payments and scores.
bool deleteClass(const QString &name);

} // namespace classes::store
