#include "classes/classstore.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "payments/paymentstore.h"
#include "platform/db/transaction.h"

namespace classes::store {

namespace {

constexpr int nameColumn = 1;

bool append(const ClassRow &row)
{
    return appendRows(QStringLiteral("class"), {QVariantList(row.begin(), row.end())});
}

} // namespace

bool classExists(const QString &name)
{
    auto same = Module1::runsql(db::Query(QStringLiteral("select 班级 from class where 班级 = ?"), {name}));
    return same && !same->eof();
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

Saved replaceClass(const QString &name, const ClassRow &row)
{
    db::Transaction transaction;
    const QString typedName = row[nameColumn].trimmed();
    if (typedName != name && classExists(typedName))
        return Saved::Taken;
    Module1::runsql(db::Query(QStringLiteral("delete from class where 班级 = ?"), {name}));
    if (!append(row))
        return Saved::Refused;
    // The students name their class by its name: left under the old one they would belong to no
    // class, and neither the browsers nor a class delete would find them.
    const QString newName = row[nameColumn];
    if (newName != name)
        Module1::runsql(db::Query(QStringLiteral("update xj set 班级 = ? where 班级 = ?"), {newName, name}));
    return transaction.commit() ? Saved::Written : Saved::Refused;
}

bool deleteClass(const QString &name)
{
    db::Transaction transaction;
    // Payments and scores first, while the students still lead to them.
    const QString ofItsStudents = QStringLiteral("学号 in (select 学号 from xj where 班级 = ?)");
    payments::store::deletePayments(db::Query(ofItsStudents, {name}));
    Module1::runsql(db::Query(QStringLiteral("delete from cj where ") + ofItsStudents, {name}));
    Module1::runsql(db::Query(QStringLiteral("delete from xj where 班级 = ?"), {name}));
    Module1::runsql(db::Query(QStringLiteral("delete from class where 班级 = ?"), {name}));
    return transaction.commit();
}

} // namespace classes::store
