#pragma once

#include "platform/db/query.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The columns of the key, named alike in xuefei and classkecheng (class has the first three).
enum class KeyColumn { Grade, Major, Length, Semester };
QString columnName(KeyColumn column);
// "年级 = ?": the test of one key column against a bound value.
QString equalsTest(KeyColumn column);
// Class setup keeps a class's grade, major and length as typed, blanks and all, while settings and
// plans keep their keys trimmed: a class is of a cohort by its values trimmed (db::trimmed), and
// every look-up of classes by them compares those with the entries trimmed. The expression of a
// class's value, its column qualified by `qualifier` ("class.") where a statement has several tables.
QString classValue(KeyColumn column, const QString &qualifier = {});
// "<grade> = ? and <major> = ? and <length> = ?" on those values: the classes of a cohort.
QString classOfTheCohort(const QString &qualifier = {});

// A grade, major and length of schooling in one semester: the key of a tuition setting and of a
// course plan. Both are made for every class that shares the three, not for one class, so replacing
// either reaches the students of all those classes. The key holds its texts trimmed, as settings and
// plans store them; a class belongs to it when its own three, trimmed, are the key's.
struct CohortSemester
{
    QString grade;
    QString major;
    QString length;
    QString semester;

    // The key in the column order of xuefei and classkecheng, which both start with it.
    QVariantList values() const;
    // The rows of `table` (xuefei, classkecheng) kept under the key: "select <columns> from <table>
    // where 年级 = ? and 专业 = ? and 年制 = ? and 学期 = ?" with the key bound.
    db::Query selectKeyedRows(const QString &table, const QString &columns) const;
    // The key's rows of xuefei or classkecheng, as a condition on its columns with its values.
    db::Query keyTest() const;
    // Deletes what `table` (xuefei, classkecheng) keeps under the key.
    db::Query deleteKeyedRows(const QString &table) const;
    // The semester's rows of every student of the key's classes, as a condition on the columns of a
    // table of students' rows (jf, cj) with its values.
    db::Query ofItsStudents() const;
};

// `columns` of the rows of `table` (xuefei, classkecheng) kept under the key that a class's grade,
// major and length of schooling, trimmed, make in the semester: the setting or the plan that applies
// to the class. One statement from the class name, so a name that no class has finds nothing.
db::Query keyedRowsOfClass(const QString &table, const QString &columns, const QString &className,
                           const QString &semester);
