#pragma once

#include "core/cohortsemester.h"
#include "core/importbatches.h"
#include "core/saved.h"
#include "platform/db/query.h"
#include "platform/db/recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The writes of the class screens, each all or nothing: a refused statement undoes the whole write
// and the answer is false.
namespace classes::store {

// A row of table class: its seven columns in their order, the class name at position 1.
using ClassRow = std::array<QString, 7>;

// A grade and the names of its classes, in pinyin order.
struct GradeClasses
{
    QString grade;
    QStringList classes;
};
// Every grade in ascending order with its classes: what the browsers' trees show.
std::vector<GradeClasses> gradesWithClasses();
// Every class name once, in pinyin order: what the class lists offer.
QStringList classNames();

// The class's row, every column of class in order; at its end when there is none.
std::optional<db::RecordSet> classRecord(const QString &name);
bool classExists(const QString &name);
// What the class browser lists: for a grade node the classes of that grade, for a class node that
// class, by grade and name.
db::Query classesOfNode(const QString &node);
// What the class query asks: each value given must equal the class's column as stored (a value of
// blanks asks for the empty text); one not given asks nothing.
struct ClassFilter
{
    std::optional<QString> grade;
    std::optional<QString> name;
    std::optional<QString> major;

    bool asksNothing() const { return !grade && !name && !major; }
};
// Every column of the classes the filter picks, as the class query hands them over.
db::Query classesMatching(const ClassFilter &filter);
// Class values are compared and listed trimmed (classValue in core/cohortsemester.h); the values
// given are the entries, trimmed.
// Some class has the grade, major and length of schooling.
bool cohortHasClass(const QString &grade, const QString &major, const QString &length);
// Every grade, major or length (not semester) the classes have, each once: grades and lengths in
// plain order, majors in pinyin order.
QStringList classValues(KeyColumn column);
// The same of the classes whose `given` columns hold `values`, in that order: the majors of a grade,
// the lengths of a grade and major.
QStringList valuesOfClasses(KeyColumn column, const QList<KeyColumn> &given, const QVariantList &values);
// The names of the grade's classes, in pinyin order.
QStringList classesOfGrade(const QString &grade);
// The grade of every class by the class's name, as the grade lists offer it.
QHash<QString, QString> gradesOfClasses();
// Appends the row.
bool addClass(const ClassRow &row);
// Appends the row unless a class has its name (trimmed) by then (Saved::Taken), the check and the
// append under one write lock.
Saved addNewClass(const ClassRow &row);
// An import of a sheet: appends every row, as class setup stores it, and records them as one batch of
// the file, or stores nothing. The first name (trimmed) that a class has by then (checked under the
// write lock, with the rows before it) gives Outcome::Taken and that name in `taken`; a progress that
// answers false cancels.
batches::Outcome importClasses(const std::vector<ClassRow> &rows, const QString &file,
                               const batches::Progress &progress, QString *taken);
// Removes the classes the batch added, with the batch, unless any of them changed since the import or
// has students (each named in `blockers`, and nothing removed).
batches::Undo undoImport(qint64 batch, QStringList *blockers);
// Puts the row in place of the class stored under `name`. A class that changes its name takes its
// students along; their payments and scores follow them by student number. A new name (trimmed) that
// another class has by then is Saved::Taken, checked under the write lock.
Saved replaceClass(const QString &name, const ClassRow &row);
// Deletes the class with its students and their payments and scores.
bool deleteClass(const QString &name);

} // namespace classes::store
