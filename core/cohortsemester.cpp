#include "core/cohortsemester.h"

#include "core/schema.h"
#include "platform/db/blanks.h"

namespace {

// The whole key as one condition, in the key's column order.
QString keyCondition()
{
    QStringList tests;
    for (const KeyColumn column :
         {KeyColumn::Grade, KeyColumn::Major, KeyColumn::Length, KeyColumn::Semester})
        tests << equalsTest(column);
    return tests.join(QStringLiteral(" and "));
}

// The class's value of the column, trimmed, as a sub-select from the class name.
QString ofTheClass(KeyColumn column)
{
    return QStringLiteral("(select ") + classValue(column) + QStringLiteral(" from class where 班级 = ?)");
}

} // namespace

QString columnName(KeyColumn column)
{
    switch (column) {
    case KeyColumn::Grade:
        return schema::column::grade;
    case KeyColumn::Major:
        return schema::column::major;
    case KeyColumn::Length:
        return schema::column::length;
    case KeyColumn::Semester:
        break;
    }
    return schema::column::semester;
}

QString equalsTest(KeyColumn column)
{
    return columnName(column) + QStringLiteral(" = ?");
}

QString classValue(KeyColumn column, const QString &qualifier)
{
    return db::trimmed(qualifier + columnName(column));
}

QString classOfTheCohort(const QString &qualifier)
{
    QStringList tests;
    for (const KeyColumn column : {KeyColumn::Grade, KeyColumn::Major, KeyColumn::Length})
        tests << classValue(column, qualifier) + QStringLiteral(" = ?");
    return tests.join(QStringLiteral(" and "));
}

QVariantList CohortSemester::values() const
{
    return {grade, major, length, semester};
}

db::Query CohortSemester::selectKeyedRows(const QString &table, const QString &columns) const
{
    return db::Query(QStringLiteral("select ") + columns + QStringLiteral(" from ") + table +
                         QStringLiteral(" where ") + keyCondition(),
                     values());
}

db::Query CohortSemester::keyTest() const
{
    return db::Query(keyCondition(), values());
}

db::Query CohortSemester::deleteKeyedRows(const QString &table) const
{
    return db::Query(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + keyCondition(),
                     values());
}

db::Query CohortSemester::ofItsStudents() const
{
    // A student belongs to the class named in xj.班级; the classes are those of the grade, major and
    // length, however many there are.
    return db::Query(QStringLiteral("学期 = ? and 学号 in (select xj.学号 from xj join class on "
                                    "class.班级 = xj.班级 where ") +
                         classOfTheCohort(QStringLiteral("class.")) + QLatin1Char(')'),
                     {semester, grade, major, length});
}

db::Query keyedRowsOfClass(const QString &table, const QString &columns, const QString &className,
                           const QString &semester)
{
    return db::Query(QStringLiteral("select ") + columns + QStringLiteral(" from ") + table +
                         QStringLiteral(" where 学期 = ? and 专业 = ") + ofTheClass(KeyColumn::Major) +
                         QStringLiteral(" and 年制 = ") + ofTheClass(KeyColumn::Length) +
                         QStringLiteral(" and 年级 = ") + ofTheClass(KeyColumn::Grade),
                     {semester, className, className, className});
}
