#include "fees/classfees.h"

#include "classes/classstore.h"

#include <algorithm>

namespace fees {

std::vector<ClassFees> classFeesOf(const QString &semester, const QString &grade)
{
    payments::store::FeeConditions conditions;
    conditions.semester = semester;
    conditions.grade = grade;
    // Two statements however many grades the school has: the students, and every class's grade.
    const QHash<QString, QString> grades =
        grade.isEmpty() ? classes::store::gradesOfClasses() : QHash<QString, QString>();
    std::vector<ClassFees> classes;
    for (const payments::store::StudentFees &student : payments::store::feesOf(conditions)) {
        if (classes.empty() || classes.back().className != student.className)
            classes.push_back({grade.isEmpty() ? grades.value(student.className) : grade, student.className});
        ClassFees &sums = classes.back();
        ++sums.students;
        sums.owed += student.owed;
        sums.paid += student.paid;
        sums.debt += student.debt;
    }
    // The grades in their order, each grade's classes in the query's pinyin order.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const ClassFees &a, const ClassFees &b) { return a.grade < b.grade; });
    return classes;
}

} // namespace fees
