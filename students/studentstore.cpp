#include "students/studentstore.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "payments/paymentstore.h"
#include "platform/db/transaction.h"
#include "scores/scorestore.h"

namespace students::store {

namespace {

constexpr int numberColumn = 0;

QVariantList values(const StudentRow &row)
{
    return QVariantList(row.begin(), row.end());
}

} // namespace

bool studentExists(const QString &number)
{
    auto holder = Module1::runsql(db::Query(QStringLiteral("select 学号 from xj where 学号 = ?"), {number}));
    return holder && !holder->eof();
}

bool addStudent(const StudentRow &row)
{
    return appendRows(QStringLiteral("xj"), {values(row)});
}

Saved addNewStudent(const StudentRow &row)
{
    db::Transaction transaction;
    if (studentExists(row[numberColumn].toString()))
        return Saved::Taken;
    return addStudent(row) && transaction.commit() ? Saved::Written : Saved::Refused;
}

Saved changeStudent(const QString &number, const StudentRow &row)
{
    // The scores and payments follow the number only when the record itself was changed.
    db::Transaction transaction;
    const QVariant newNumber = row[numberColumn];
    if (newNumber.toString() != number && studentExists(newNumber.toString()))
        return Saved::Taken;
    if (!studentExists(number))
        return addStudent(row) && transaction.commit() ? Saved::Written : Saved::Refused;
    Module1::runsql(
        db::Query(QStringLiteral("update xj set 学号 = ?, 姓名 = ?, 性别 = ?, 班级 = ?, 出生年月 = ?, "
                                 "家庭住址 = ?, 邮政编码 = ?, 联系电话 = ?, 入学时间 = ?, 备注 = ? "
                                 "where 学号 = ?"),
                  values(row) << number));
    scores::renumberScores(number, newNumber.toString());
    payments::store::renumberPayments(number, newNumber.toString());
    return transaction.commit() ? Saved::Written : Saved::Refused;
}

bool deleteStudent(const QString &number)
{
    db::Transaction transaction;
    Module1::runsql(db::Query(QStringLiteral("delete from xj where 学号 = ?"), {number}));
    payments::store::deletePayments(db::Query(QStringLiteral("学号 = ?"), {number}));
    scores::deleteScores(db::Query(QStringLiteral("学号 = ?"), {number}));
    return transaction.commit();
}

} // namespace students::store
