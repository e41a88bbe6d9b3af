#include "core/cohortsemester.h"

QVariantList CohortSemester::values() const
{
    return {grade, major, length, semester};
}

db::Query CohortSemester::deleteKeyedRows(const QString &table) const
{
    return db::Query(QStringLiteral("delete from ") + table +
                         QStringLiteral(" where 年级 = ? and 专业 = ? and 年制 = ? and 学期 = ?"),
                     values());
}

db::Query CohortSemester::deleteStudentRows(const QString &table) const
{
    // A student belongs to the class named in xj.班级; the classes are those of the grade, major and
    // length, however many there are.
    return db::Query(QStringLiteral("delete from ") + table +
                         QStringLiteral(" where 学期 = ? and 学号 in (select xj.学号 from xj join class on "
                                        "class.班级 = xj.班级 where class.年级 = ? and class.专业 = ? and "
                                        "class.年制 = ?)"),
                     {semester, grade, major, length});
}
