#pragma once

#include "core/cohortsemester.h"
#include "tests/support/testdatabase.h"

#include <functional>

// The cohort, or a key that differs from it as the name says, in that semester.
CohortSemester cohort(const char *semester);
CohortSemester otherLength(const char *semester);
CohortSemester otherGrade(const char *semester);
CohortSemester otherMajor(const char *semester);

// Rows given as texts, as values to insert.
QVariantList valuesOf(const QStringList &texts);

// What the engine is to refuse from some moment on: `event` ("delete", "insert") on the table, for
// the rows that meet `condition`, as a statement halfway through an operation can fail.
struct Refusal
{
    const char *event;
    const char *table;
    const char *condition = "true";

    friend void PrintTo(const Refusal &r, std::ostream *os)
    {
        *os << r.event << ' ' << r.table << " when " << r.condition;
    }
};

// A replacement under a key with what it is to do to the students' rows of the semester, and the
// rows it should leave: those kept under keys and those of the students.
template <typename StudentRows> struct ReplaceCase
{
    const char *name;
    CohortSemester key;
    StudentRows studentRows;
    Rows keyedAfter;
    Rows studentRowsAfter;

    friend void PrintTo(const ReplaceCase &c, std::ostream *os) { *os << c.name; }
};

// The classes and students of the school below, written with a fixture's own insert.
void insertCohortSchool(const std::function<void(const QString &table, const QVariantList &row)> &insert);

// A school around one cohort, 2007 计算机 3年: two classes of it (students 07001 and 07002), and one
// class each that differs from it only in length (07003), grade (08001) or major (07004). A replaced
// setting or plan must reach exactly the first two students.
class CohortSchool : public TestDatabase
{
protected:
    void SetUp() override;

    void refuse(const Refusal &refusal);
};
