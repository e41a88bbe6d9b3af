#include "classes/classstore.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "payments/paymentstore.h"
#include "platform/db/transaction.h"
#include "scores/scorestore.h"
#include "shell/browser.h"

namespace classes::store {

namespace {

constexpr int nameColumn = 1;

bool append(const ClassRow &row)
{
    return appendRows(QStringLiteral("class"), {QVariantList(row.begin(), row.end())});
}

} // namespace

std::optional<db::RecordSet> classRecord(const QString &name)
{
    return Module1::runsql(db::Query(QStringLiteral("select * from class where 班级 = ?"), {name}));
}

db::Query classesOfNode(const QString &node)
{
    return db::Query(
        QStringLiteral("select * from class where 年级 = ? or 班级 = ? order by 年级, 班级 collate pinyin"),
        {node, node});
}

db::Query classesMatching(const browser::Conditions &conditions)
{
    return conditions.query(QStringLiteral("select * from class"));
}

bool classExists(const QString &name)
{
    return holdsRow(db::Query(QStringLiteral("select 班级 from class where 班级 = ?"), {name}));
}

bool cohortHasClass(const QString &grade, const QString &major, const QString &length)
{
    return holdsRow(
        db::Query(QStringLiteral("select 班级 from class where 专业 = ? and 年级 = ? and 年制 = ?"),
                  {major, grade, length}));
}

QStringList classValues(KeyColumn column)
{
    const QString name = columnName(column);
    if (column == KeyColumn::Major)
        return columnTexts(db::Query(
            QStringLiteral("select %1 from class group by %1 order by %1 collate pinyin").arg(name)));
    return columnTexts(db::Query(QStringLiteral("select distinct %1 from class order by %1").arg(name)));
}

QStringList classesOfGrade(const QString &grade)
{
    return columnTexts(db::Query(
        QStringLiteral("select 班级 from class where 年级 = ? group by 班级 order by 班级 collate pinyin"),
        {grade}));
}

bool addClass(const ClassRow &row)
{
    return append(row);
}

Saved addNewClass(const ClassRow &row)
{
    db::Transaction transaction;
    if (classExists(row[nameColumn].trimmed()))
        return Saved::Taken;
    return append(row) && transaction.commit() ? Saved::Written : Saved::Refused;
}

bool replaceClass(const QString &name, const ClassRow &row)
{
    db::Transaction transaction;
    Module1::runsql(db::Query(QStringLiteral("delete from class where 班级 = ?"), {name}));
    if (!append(row))
        return false;
    // The students name their class by its name: left under the old one they would belong to no
    // class, and neither the browsers nor a class delete would find them.
    const QString newName = row[nameColumn];
    if (newName != name)
        Module1::runsql(db::Query(QStringLiteral("update xj set 班级 = ? where 班级 = ?"), {newName, name}));
    return transaction.commit();
}

bool deleteClass(const QString &name)
{
    db::Transaction transaction;
    // Payments and scores first, while the students still lead to them.
    const QString ofItsStudents = QStringLiteral("学号 in (select 学号 from xj where 班级 = ?)");
    payments::store::deletePayments(db::Query(ofItsStudents, {name}));
    scores::deleteScores(db::Query(ofItsStudents, {name}));
    Module1::runsql(db::Query(QStringLiteral("delete from xj where 班级 = ?"), {name}));
    Module1::runsql(db::Query(QStringLiteral("delete from class where 班级 = ?"), {name}));
    return transaction.commit();
}

} // namespace classes::store
