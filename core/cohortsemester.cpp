/*
 * Builds the SQL conditions and bound values that select, delete or restrict rows by grade, major,
 * length and semester. The conditions are put together column by column from KeyColumn, and
 * CohortSemester joins them with its own fields into a db::Query. Values meet their ? marks by
 * position, so a change of column order in a condition needs the same change in its value list.
 * Key columns of the keyed tables are compared as stored, those of the class table through
 * db::trimmed.
 */
#include "core/cohortsemester.h"

#include "core/schema.h"
#include "core/statementtext.h"
#include "platform/db/blanks.h"

using schema::sql;

namespace {

// The whole key as one condition, in the key's column order.
QString keyCondition()
{
    QStringList tests;
    // values() lists the fields in this same order; swapping two here alone would test the major
    // column against the grade.
    for (const KeyColumn column :
         {KeyColumn::Grade, KeyColumn::Major, KeyColumn::Length, KeyColumn::Semester})
        tests << equalsTest(column);
    return tests.join(QStringLiteral(" and "));
}

// The class's value of the column, trimmed, as a sub-select from the class name.
QString ofTheClass(KeyColumn column)
{
    // Takes one bound class name. When no class has it, the sub-select is null, and an equality
    // with null is not true, so no row passes.
    return QStringLiteral("(select ") + classValue(column) + sql<" from {classes} where {className} = ?)">();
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
    // Table and column names cannot be bound as values, so they are joined into the text as given.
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

// The semester's ? stands before the three in the sub-select, so it is bound first here, not last
// as in values().
db::Query CohortSemester::ofItsStudents() const
{
    // A student belongs to the class named in xj.班级; the classes are those of the grade, major and
    // length, however many there are.
    return db::Query(
        sql<"{semester} = ? and {studentNumber} in (select {xj}.{studentNumber} from {xj} join {classes} on "
            "{classes}.{className} = {xj}.{className} where ">() +
            classOfTheCohort(schema::table::classes + QLatin1Char('.')) + QLatin1Char(')'),
        {semester, grade, major, length});
}

db::Query keyedRowsOfClass(const QString &table, const QString &columns, const QString &className,
                           const QString &semester)
{
    // The ? marks run semester, major, length, grade; the last three each ask for the class name,
    // hence its three bindings.
    return db::Query(QStringLiteral("select ") + columns + QStringLiteral(" from ") + table +
                         sql<" where {semester} = ? and {major} = ">() + ofTheClass(KeyColumn::Major) +
                         sql<" and {length} = ">() + ofTheClass(KeyColumn::Length) +
                         sql<" and {grade} = ">() + ofTheClass(KeyColumn::Grade),
                     {semester, className, className, className});
}
