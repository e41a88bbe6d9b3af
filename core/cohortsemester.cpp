#include "core/cohortsemester.h"

#include "core/tablerows.h"
#include "platform/db/blanks.h"

namespace {

// Class setup keeps a class's grade, major and length as typed, blanks and all, while the keys of
// settings and plans hold them trimmed: a class is of a cohort by its trimmed values. `qualifier`
// names the class table where the statement has several ("class.").
QString ofTheCohort(const QString &qualifier = {})
{
    const auto column = [&](const char *name) { return db::trimmed(qualifier + QString::fromUtf8(name)); };
    return column("年级") + QStringLiteral(" = ? and ") + column("专业") + QStringLiteral(" = ? and ") +
           column("年制") + QStringLiteral(" = ?");
}

// The class's value of the column, trimmed, as a sub-select from the class name.
QString ofTheClass(const char *column)
{
    return QStringLiteral("(select ") + db::trimmed(QString::fromUtf8(column)) +
           QStringLiteral(" from class where 班级 = ?)");
}

} // namespace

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

db::Query CohortSemester::ofItsStudents() const
{
    // A student belongs to the class named in xj.班级; the classes are those of the grade, major and
    // length, however many there are.
    return db::Query(QStringLiteral("学期 = ? and 学号 in (select xj.学号 from xj join class on "
                                    "class.班级 = xj.班级 where ") +
                         ofTheCohort(QStringLiteral("class.")) + QLatin1Char(')'),
                     {semester, grade, major, length});
}

db::Query CohortSemester::deleteStudentRows(const QString &table) const
{
    const db::Query rows = ofItsStudents();
    return db::Query(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + rows.text,
                     rows.values);
}

bool CohortSemester::hasClasses() const
{
    return holdsRow(
        db::Query(QStringLiteral("select 班级 from class where ") + ofTheCohort(), {grade, major, length}));
}

db::Query keyedRowsOfClass(const QString &table, const QString &columns, const QString &className,
                           const QString &semester)
{
    return db::Query(QStringLiteral("select ") + columns + QStringLiteral(" from ") + table +
                         QStringLiteral(" where 学期 = ? and 专业 = ") + ofTheClass("专业") +
                         QStringLiteral(" and 年制 = ") + ofTheClass("年制") +
                         QStringLiteral(" and 年级 = ") + ofTheClass("年级"),
                     {semester, className, className, className});
}

db::Query classGrades()
{
    return db::Query(QStringLiteral("select distinct ") + db::trimmed(QStringLiteral("年级")) +
                     QStringLiteral(" from class order by 1"));
}
