#include "payments/paymentstore.h"

#include "core/cohortsemester.h"
#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/tablerows.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace payments::store {

namespace {

std::optional<double> firstNumber(const db::Query &query, int field)
{
    auto rows = Module1::runsql(query);
    if (!rows || rows->eof() || rows->value(field).isNull())
        return std::nullopt;
    return rows->value(field).toDouble();
}

const char *columnName(Column column)
{
    switch (column) {
    case Column::Paid:
        return "交费";
    case Column::Debt:
        return "欠费";
    case Column::Date:
        return "日期";
    case Column::Operator:
        break;
    }
    return "操作员";
}

// Students' rows of jf with their names and classes; `tail` picks and orders them.
std::vector<ShownPayment> shownPayments(const QString &tail, const QVariantList &values)
{
    // Read straight from the statement, as the browsers' fills read: no variant for a text field.
    std::vector<ShownPayment> shown;
    std::optional<db::Statement> rows = Module1::readOnce(db::Query(
        QStringLiteral("select jf.学号, xj.姓名, xj.班级, jf.学期, jf.交费, jf.欠费, jf.日期, jf.操作员 "
                       "from jf inner join xj on jf.学号 = xj.学号 ") +
            tail,
        values));
    for (bool more = rows && rows->onRow(); more; more = rows->next())
        shown.push_back({rows->text(0), rows->text(1), rows->text(2), rows->text(3),
                         rows->value(4).toDouble(), rows->value(5).toDouble(), rows->value(6),
                         rows->text(7)});
    return shown;
}

// The students `which` picks (a condition on jf's columns) with their sums paid and owed: one
// statement for every total the screens show.
db::Query sumsOf(const db::Query &which)
{
    return db::Query(QStringLiteral("select 学号, sum(交费), sum(欠费) from jf where ") + which.text +
                         QStringLiteral(" group by 学号"),
                     which.values);
}

const QString &paymentTable = schema::table::jf;
const QString receiptTable = QStringLiteral("shouju");
const QString ofStudent = QStringLiteral("学号 = ?");
const QString ofClassStudents = QStringLiteral("学号 in (select 学号 from xj where 班级 = ?)");

} // namespace

std::optional<double> tuitionOf(const QString &className, const QString &semester)
{
    return firstNumber(keyedRowsOfClass(schema::table::xuefei, schema::column::fee, className, semester), 0);
}

std::optional<double> debtOf(const QString &number)
{
    return firstNumber(sumsOf(db::Query(ofStudent, {number})), 2);
}

std::optional<Totals> totalsOf(const QString &number)
{
    auto sums = Module1::runsql(sumsOf(db::Query(ofStudent, {number})));
    if (!sums || sums->eof())
        return std::nullopt;
    return Totals{sums->value(1).toDouble(), sums->value(2).toDouble()};
}

QHash<QString, double> debtsOfClass(const QString &className)
{
    QHash<QString, double> debts;
    std::optional<db::Statement> sums = Module1::readOnce(sumsOf(db::Query(ofClassStudents, {className})));
    for (bool more = sums && sums->onRow(); more; more = sums->next())
        debts.insert(sums->text(0), sums->value(2).toDouble());
    return debts;
}

std::vector<ShownPayment> paymentsOfClass(const QString &className, const QString &semester)
{
    return shownPayments(QStringLiteral("where jf.学期 = ? and xj.班级 = ? order by jf.学号, jf.日期"),
                         {semester, className});
}

std::vector<ShownPayment> paymentsOfStudent(const QString &number)
{
    return shownPayments(QStringLiteral("where jf.学号 = ? order by jf.日期"), {number});
}

QString latestSemesterOf(const QString &className)
{
    std::optional<db::Statement> latest = Module1::readOnce(
        db::Query(QStringLiteral("select max(学期) from jf where ") + ofClassStudents, {className}));
    return latest && latest->onRow() ? latest->text(0) : QString();
}

bool isPaid(const QString &number, const QString &semester)
{
    return holdsRow(
        db::Query(QStringLiteral("select 学号 from jf where 学号 = ? and 学期 = ?"), {number, semester}));
}

namespace {

// What picks the payments of the days, to follow a condition on jf; empty for every day and operator.
db::Query paymentsOn(const PaymentDays &days)
{
    db::Query picked;
    if (days.from.isValid()) {
        picked.text += QStringLiteral(" and jf.日期 >= ?");
        picked.values << days.from;
    }
    if (days.to.isValid()) {
        picked.text += QStringLiteral(" and jf.日期 <= ?");
        picked.values << days.to;
    }
    if (!days.operatorName.isEmpty()) {
        picked.text += QStringLiteral(" and jf.操作员 = ?");
        picked.values << days.operatorName;
    }
    return picked;
}

// The classes the conditions pick, as a condition on xj's class column.
db::Query classesPicked(const FeeConditions &conditions)
{
    db::Query picked;
    if (!conditions.grade.isEmpty()) {
        picked.text += QStringLiteral(" and xj.班级 in (select 班级 from class where 年级 = ?)");
        picked.values << conditions.grade;
    }
    if (!conditions.className.isEmpty()) {
        picked.text += QStringLiteral(" and xj.班级 = ?");
        picked.values << conditions.className;
    }
    return picked;
}

// What the students of a class share: where the class stands in the pinyin order of the classes,
// and its tuition for the semester (0 without a setting).
struct ClassFacts
{
    int place = 0;
    numbers::Fen tuition = 0;
};
struct ClassesFacts
{
    QHash<QString, ClassFacts> classes;
    // Students without a class stand where the engine sorts a missing class: first in a file, last
    // on a server.
    ClassFacts missing;
};

// The classes of the picked students in pinyin order, each with its tuition for the semester: a
// few hundred classes sorted and looked up once, not once for every student.
ClassesFacts classesFacts(const QString &semester, const db::Query &classes)
{
    ClassesFacts facts;
    std::optional<db::Statement> rows = Module1::readOnce(db::Query(
        QStringLiteral(
            "select 各班.班级, min(xuefei.学费) from (select distinct xj.班级 from xj where 1 = 1%1) "
            "as 各班 left join class on class.班级 = 各班.班级 left join xuefei on xuefei.年级 = "
            "class.年级 and xuefei.专业 = class.专业 and xuefei.年制 = class.年制 and xuefei.学期 = ? "
            "group by 各班.班级 order by 各班.班级 collate pinyin")
            .arg(classes.text),
        classes.values + QVariantList{semester}));
    int place = 0;
    for (bool more = rows && rows->onRow(); more; more = rows->next(), ++place) {
        const ClassFacts fact{place, numbers::fenOf(rows->value(1).toDouble())};
        if (rows->value(0).isNull())
            facts.missing = fact;
        else
            facts.classes.insert(rows->text(0), fact);
    }
    return facts;
}

// The students of the conditions, each with the semester's payments that match (or one row without
// a payment); by class name as stored, then by number and date.
db::Query feeRows(const FeeConditions &conditions, const db::Query &classes)
{
    const db::Query onDays = paymentsOn(conditions);
    return db::Query(
        QStringLiteral(
            "select xj.学号, xj.姓名, xj.班级, jf.交费, jf.欠费, jf.日期, jf.操作员, jf.学号 from xj "
            "left join jf on jf.学号 = xj.学号 and jf.学期 = ?%1 where 1 = 1%2%3 order by xj.班级, "
            "xj.学号, jf.日期")
            .arg(onDays.text, onDays.text.isEmpty() ? QString() : QStringLiteral(" and jf.学号 is not null"),
                 classes.text),
        QVariantList{conditions.semester} + onDays.values + classes.values);
}

// A class's students, one after another in the rows read.
struct ClassRun
{
    int place = 0;
    size_t first = 0;
    size_t end = 0;
};

// The runs of students in their classes' pinyin order.
std::vector<StudentFees> inPinyinOrder(std::vector<StudentFees> students, std::vector<ClassRun> runs)
{
    // Stable: classes come in the same order however often the same query runs, also those named by
    // no place (a class added between the two reads, placed last).
    std::stable_sort(runs.begin(), runs.end(),
                     [](const ClassRun &a, const ClassRun &b) { return a.place < b.place; });
    std::vector<StudentFees> ordered;
    ordered.reserve(students.size());
    for (const ClassRun &run : runs)
        std::move(students.begin() + qsizetype(run.first), students.begin() + qsizetype(run.end),
                  std::back_inserter(ordered));
    return ordered;
}

} // namespace

std::vector<StudentFees> feesOf(const FeeConditions &conditions)
{
    const db::Query classes = classesPicked(conditions);
    const ClassesFacts facts = classesFacts(conditions.semester, classes);
    // A class added since its facts were read has none: its students come last, owing no tuition.
    const ClassFacts unknown{std::numeric_limits<int>::max(), 0};
    std::vector<StudentFees> students;
    std::vector<ClassRun> runs;
    std::optional<db::Statement> rows = Module1::readOnce(feeRows(conditions, classes));
    for (bool more = rows && rows->onRow(); more; more = rows->next()) {
        const QString number = rows->text(0);
        const QString className = rows->text(2);
        const bool noClass = className.isEmpty() && rows->value(2).isNull();
        const ClassFacts fact = noClass ? facts.missing : facts.classes.value(className, unknown);
        const bool classBegins =
            runs.empty() || runs.back().place != fact.place || students.back().className != className;
        if (classBegins)
            runs.push_back({fact.place, students.size(), students.size()});
        if (classBegins || students.back().number != number) {
            students.push_back(
                {number, rows->text(1), className, fact.tuition, 0, 0, QVariant(), QString(), 0});
            runs.back().end = students.size();
        }
        StudentFees &student = students.back();
        if (rows->value(7).isNull())
            continue;
        // A payment recorded what was owed when it was made; a later one of the semester the same.
        const numbers::Fen paid = numbers::fenOf(rows->value(3).toDouble());
        const numbers::Fen owedThen = paid + numbers::fenOf(rows->value(4).toDouble());
        student.owed = student.payments == 0 ? owedThen : std::max(student.owed, owedThen);
        ++student.payments;
        student.paid += paid;
        student.date = rows->value(5);
        student.operatorName = rows->text(6);
    }
    students = inPinyinOrder(std::move(students), std::move(runs));
    for (StudentFees &student : students)
        student.debt = student.owed - student.paid;
    if (conditions.owingOnly)
        std::erase_if(students, [](const StudentFees &student) { return student.debt <= 0; });
    return students;
}

std::vector<TakenPayment> paymentsTaken(const PaymentDays &days)
{
    // A database that could not take the receipts' table still lists its payments, none printed.
    const schema::Receipts kept = schema::receiptsKept(db::Database::shared());
    const bool receiptsKept = kept != schema::Receipts::None;
    const QString receipt = receiptsKept ? QStringLiteral("shouju.收据号") : QStringLiteral("null");
    const QString receipts = receiptsKept ? QStringLiteral(" left join shouju on shouju.学号 = jf.学号 and "
                                                           "shouju.学期 = jf.学期") +
                                                schema::standingReceipt(kept)
                                          : QString();
    const db::Query onDays = paymentsOn(days);
    std::vector<TakenPayment> taken;
    // The payments not printed yet come after the operator's receipts of the day, on either engine.
    auto rows = Module1::runsql(db::Query(
        QStringLiteral("select jf.学号, xj.姓名, xj.班级, jf.学期, jf.交费, jf.日期, jf.操作员, %1 from jf%2 "
                       "left join xj on xj.学号 = jf.学号 where 1 = 1%3 order by jf.操作员, jf.日期, "
                       "case when %1 is null then 1 else 0 end, %1, jf.学号")
            .arg(receipt, receipts, onDays.text),
        onDays.values));
    for (; rows && !rows->eof(); rows->moveNext())
        taken.push_back({rows->value(7).toLongLong(), rows->text(0), rows->text(1), rows->text(2),
                         rows->text(3), numbers::fenOf(rows->value(4).toDouble()), rows->value(5),
                         rows->text(6)});
    return taken;
}

bool appendPayment(const Payment &payment)
{
    db::Transaction transaction;
    const QVariantList row = {payment.number, payment.semester, payment.paid,
                              payment.debt,   payment.date,     payment.operatorName};
    return appendRows(paymentTable, {row}) &&
           journaled::record({journal::action::pay,
                              paymentTable,
                              journaled::keyOf(paymentTable, row),
                              payment.number,
                              {journaled::rowAdded(paymentTable, row)}}) &&
           transaction.commit();
}

Saved appendNewPayment(const Payment &payment)
{
    db::Transaction transaction;
    if (isPaid(payment.number, payment.semester))
        return Saved::Taken;
    return appendPayment(payment) && transaction.commit() ? Saved::Written : Saved::Refused;
}

bool correct(const QString &number, const QString &semester, Column column, const QVariant &value)
{
    db::Transaction transaction;
    const QString corrected = QString::fromUtf8(columnName(column));
    const db::Query row(QStringLiteral("学号 = ? and 学期 = ?"), {number, semester});
    const journal::Changes changes = journaled::rowsChanged(paymentTable, row, corrected, value);
    Module1::runsql(db::Query(QStringLiteral("update jf set %1 = ? where ").arg(corrected) + row.text,
                              QVariantList{value} + row.values));
    return journaled::record({journal::action::correctPayment, paymentTable,
                              journal::keyText({number, semester}), number, changes}) &&
           transaction.commit();
}

bool deletePayments(const db::Query &which, journal::Changes &into)
{
    db::Transaction transaction;
    // The receipts first, while their payments still show which they are. The payments' keys are
    // looked up in the receipts' index, so the update reads only the receipts it marks.
    if (schema::receiptsKept(db::Database::shared()) == schema::Receipts::WithVoidMark) {
        const db::Query marked(
            QStringLiteral("作废 is null and (学号, 学期) in (select 学号, 学期 from jf where ") +
                which.text + QStringLiteral(")"),
            which.values);
        const QDate today = Clock::today();
        journal::append(into, journaled::rowsChanged(receiptTable, marked, QStringLiteral("作废"), today));
        Module1::runsql(db::Query(QStringLiteral("update shouju set 作废 = ? where ") + marked.text,
                                  QVariantList{today} + marked.values));
    }
    journal::append(into, journaled::rowsRemoved(paymentTable, which));
    Module1::runsql(db::Query(QStringLiteral("delete from jf where ") + which.text, which.values));
    return transaction.commit();
}

QStringList studentsWithPayments(const db::Query &which)
{
    return columnTexts(db::Query(QStringLiteral("select 学号 from jf where ") + which.text +
                                     QStringLiteral(" group by 学号"),
                                 which.values));
}

bool renumberPayments(const QString &from, const QString &to, journal::Changes &into)
{
    db::Transaction transaction;
    const db::Query ofNumber(QStringLiteral("学号 = ?"), {from});
    journal::append(into, journaled::rowsChanged(paymentTable, ofNumber, QStringLiteral("学号"), to));
    Module1::runsql(db::Query(QStringLiteral("update jf set 学号 = ? where ") + ofNumber.text, {to, from}));
    // A void receipt stays where it was printed: its payment went under the old number.
    if (const schema::Receipts kept = schema::receiptsKept(db::Database::shared());
        kept != schema::Receipts::None) {
        const db::Query standing(ofNumber.text + schema::standingReceipt(kept), {from});
        journal::append(into, journaled::rowsChanged(receiptTable, standing, QStringLiteral("学号"), to));
        Module1::runsql(
            db::Query(QStringLiteral("update shouju set 学号 = ? where ") + standing.text, {to, from}));
    }
    return transaction.commit();
}

std::optional<ReceiptPayment> receiptPaymentOf(const QString &number, const QString &semester)
{
    auto rows = Module1::runsql(db::Query(
        QStringLiteral("select jf.学号, (select 姓名 from xj where xj.学号 = jf.学号 limit 1), "
                       "(select 班级 from xj where xj.学号 = jf.学号 limit 1), jf.学期, jf.交费, jf.欠费, "
                       "(select sum(欠费) from jf as 全部 where 全部.学号 = jf.学号), jf.日期, jf.操作员 "
                       "from jf where jf.学号 = ? and jf.学期 = ? limit 1"),
        {number, semester}));
    if (!rows || rows->eof())
        return std::nullopt;
    const numbers::Fen paid = numbers::fenOf(rows->value(4).toDouble());
    const numbers::Fen debt = numbers::fenOf(rows->value(5).toDouble());
    return ReceiptPayment{rows->text(0),
                          rows->text(1),
                          rows->text(2),
                          rows->text(3),
                          paid + debt,
                          paid,
                          debt,
                          numbers::fenOf(rows->value(6).toDouble()),
                          dates::fromStored(rows->value(7)),
                          rows->text(8)};
}

namespace {

// The standing receipt of the student's payment of the semester: a void one was another payment's.
db::Query receiptNumberQuery(const QString &number, const QString &semester)
{
    return db::Query(QStringLiteral("select 收据号 from shouju where 学号 = ? and 学期 = ?") +
                         schema::standingReceipt(schema::receiptsKept(db::Database::shared())),
                     {number, semester});
}

} // namespace

std::optional<qint64> receiptNumberOf(const QString &number, const QString &semester)
{
    if (schema::receiptsKept(db::Database::shared()) == schema::Receipts::None)
        return std::nullopt;
    if (const std::optional<double> printed = firstNumber(receiptNumberQuery(number, semester), 0))
        return qint64(*printed);
    return std::nullopt;
}

std::optional<Receipt> receiptFor(const QString &number, const QString &semester, const QDate &date)
{
    db::Transaction transaction;
    // A void receipt was another payment's: this one gets a number of its own.
    const QString standing = schema::standingReceipt(schema::receiptsKept(db::Database::shared()));
    const db::Query numberOf = receiptNumberQuery(number, semester);
    if (!isPaid(number, semester))
        return std::nullopt;
    if (const std::optional<double> printed = firstNumber(numberOf, 0)) {
        if (!transaction.commit())
            return std::nullopt;
        return Receipt{qint64(*printed), true};
    }
    // One statement takes the next number and records it, so two desks printing at once cannot both
    // take the same one. The void receipts count too: their numbers were given out.
    Module1::runsql(
        db::Query(QStringLiteral("insert into shouju (收据号, 学号, 学期, 日期) "
                                 "select coalesce(max(收据号), 0) + 1, ?, ?, ? from shouju "
                                 "where not exists (select 1 from shouju where 学号 = ? and 学期 = ?") +
                      standing + QLatin1Char(')'),
                  {number, semester, date, number, semester}));
    const std::optional<double> given = firstNumber(numberOf, 0);
    if (!given)
        return std::nullopt;
    const QVariantList receipt = {qint64(*given), number, semester, date};
    if (!journaled::record({journal::action::printReceipt,
                            receiptTable,
                            journaled::keyOf(receiptTable, receipt),
                            number,
                            {journaled::rowAdded(receiptTable, receipt)}}) ||
        !transaction.commit())
        return std::nullopt;
    return Receipt{qint64(*given), false};
}

} // namespace payments::store
