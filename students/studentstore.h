#pragma once

#include "core/importbatches.h"
#include "core/saved.h"
#include "platform/db/query.h"
#include "platform/db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// What the student browser and query window list.
namespace students {

enum class Order { Ascending, Descending };

// What the student query asks, each text as the operator typed it, trimmed. A keyword stands alone:
// the student's name holds it, whatever the letter case, with the pattern characters in it taken as
// they are, and the other fields are not asked then. Otherwise each field given must equal the
// student's column; an empty field asks nothing.
struct StudentFilter
{
    QString number;
    QString name;
    QString className;
    QString keyword;

    bool asksNothing() const;
};

// The thirteen columns the student browser shows, of the students the filter picks (every student
// for an empty one), sorted by grade, class (in pinyin order) and student number.
db::Query listQuery(const StudentFilter &filter, Order order);
// The same columns for a node of the browser's tree: the students of a grade, or of a class; a class
// named like a grade lists both.
db::Query listOfNode(const QString &node);
// Some student (of xj alone, whether or not the class row is there) is one the filter picks.
bool anyStudentMatches(const StudentFilter &filter);
// Every student in a class with the class's major, as stored: the rows the student report prints when
// asked for all.
db::Query studentsWithMajors();

} // namespace students

// The writes of the student screens, each all or nothing: a refused statement undoes the whole
// write and the answer is false.
namespace students::store {

// The numbers of the class's students, in plain order.
QStringList numbersOfClass(const QString &className);
// Those of them that begin with the prefix as typed, whatever the letter case; "%" and "_" in it are
// plain characters.
QStringList numbersOfClassStartingWith(const QString &className, const QString &prefix);
// The name of the student with the number; none when no student has it.
std::optional<QString> nameOf(const QString &number);
bool isInClass(const QString &number, const QString &className);

// A row of table xj: its ten columns in their order, the student number first, dates as QDate.
using StudentRow = std::array<QVariant, 10>;

// The student's record, every column of xj by its name; at its end when there is none.
std::optional<db::RecordSet> studentRecord(const QString &number);
bool studentExists(const QString &number);
// What a transcript heads with: 学号, 姓名, 班级, the class's 专业 (empty when the class row is
// missing), 出生年月 and 入学时间; at its end when no student has the number.
std::optional<db::RecordSet> particularsOf(const QString &number);

// Appends the row.
bool addStudent(const StudentRow &row);

// Appends the row unless its number is taken by then (Saved::Taken). The check and the append hold
// the write lock together, so another desk saving the same number cannot come between them.
Saved addNewStudent(const StudentRow &row);
// An import of a sheet: appends every row and records them as one batch of the file, or stores
// nothing. The first number that is taken by then (checked under the write lock, with the rows before
// it) gives Outcome::Taken and that number in `taken`; a progress that answers false cancels.
batches::Outcome importStudents(const std::vector<StudentRow> &rows, const QString &file,
                                const batches::Progress &progress, QString *taken);
// Removes the students the batch added, with the batch, unless any of them changed since the import,
// has a payment or a score (each named in `blockers`, and nothing removed).
batches::Undo undoImport(qint64 batch, QStringList *blockers);

// Puts the row in place of the record of the student stored under `number`; the student's scores
// and payments, with their receipts, follow a changed number. A student deleted meanwhile (by another
// window or another program) gets the row as a new record, so that what the operator typed is not
// lost. A changed number that another student has by then is Saved::Taken, checked under the write
// lock.
Saved changeStudent(const QString &number, const StudentRow &row);
// Deletes the student with its payments and scores.
bool deleteStudent(const QString &number);

} // namespace students::store
