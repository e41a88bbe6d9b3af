#pragma once

#include "core/saved.h"

#include <QString>

#include <array>

// The writes of the class screens, each all or nothing: a refused statement undoes the whole write
// and the answer is false.
namespace classes::store {

// A row of table class: its seven columns in their order, the class name at position 1.
using ClassRow = std::array<QString, 7>;

bool classExists(const QString &name);
// Appends the row.
bool addClass(const ClassRow &row);
// Appends the row unless a class has its name (trimmed) by then (Saved::Taken), the check and the
// append under one write lock.
Saved addNewClass(const ClassRow &row);
// Puts the row in place of the class stored under `name`. A class that changes its name takes its
// students along; their payments and scores follow them by student number. A new name (trimmed) that
// another class has by then is Saved::Taken, checked under the write lock.
Saved replaceClass(const QString &name, const ClassRow &row);
// Deletes the class with its students and their payments and scores.
bool deleteClass(const QString &name);

} // namespace classes::store
