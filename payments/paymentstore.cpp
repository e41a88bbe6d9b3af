#include "payments/paymentstore.h"

#include "core/cohortsemester.h"
#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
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

using schema::sql;

std::optional<double> firstNumber(const db::Query &query, int field)
{
    auto rows = Module1::runsql(query);
    if (!rows || rows->eof() || rows->value(field).isNull())
        return std::nullopt;
    return rows->value(field).toDouble();
}

const QString &columnName(Column column)
{
    switch (column) {
    case Column::Paid:
        return schema::column::paid;
    case Column::Debt:
        return schema::column::debt;
    case Column::Date:
        return schema::column::date;
    case Column::Operator:
        break;
    }
    return schema::column::operatorName;
}

// Students' rows of jf with their names and classes; `tail` picks and orders them.
std::vector<ShownPayment> shownPayments(const QString &tail, const QVariantList &values)
{
    // Read straight from the statement, as the browsers' fills read: no variant for a text field.
    std::vector<ShownPayment> shown;
    std::optional<db::Statement> rows = Module1::readOnce(
        db::Query(sql<"select {jf}.{studentNumber}, {xj}.{name}, {xj}.{className}, {jf}.{semester}, "
                      "{jf}.{paid}, {jf}.{debt}, {jf}.{date}, {jf}.{operatorName} "
                      "from {jf} inner join {xj} on {jf}.{studentNumber} = {xj}.{studentNumber} ">() +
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
    return db::Query(sql<"select {studentNumber}, sum({paid}), sum({debt}) from {jf} where ">() + which.text +
                         sql<" group by {studentNumber}">(),
                     which.values);
}

const QString &paymentTable = schema::table::jf;
const QString &receiptTable = schema::table::shouju;
const QString ofStudent = sql<"{studentNumber} = ?">();
const QString ofClassStudents =
    sql<"{studentNumber} in (select {studentNumber} from {xj} where {className} = ?)">();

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
    return shownPayments(sql<"where {jf}.{semester} = ? and {xj}.{className} = ? order by "
                             "{jf}.{studentNumber}, {jf}.{date}">(),
                         {semester, className});
}

std::vector<ShownPayment> paymentsOfStudent(const QString &number)
{
    return shownPayments(sql<"where {jf}.{studentNumber} = ? order by {jf}.{date}">(), {number});
}

QString latestSemesterOf(const QString &className)
{
    std::optional<db::Statement> latest = Module1::readOnce(
        db::Query(sql<"select max({semester}) from {jf} where ">() + ofClassStudents, {className}));
    return latest && latest->onRow() ? latest->text(0) : QString();
}

bool isPaid(const QString &number, const QString &semester)
{
    return holdsRow(
        db::Query(sql<"select {studentNumber} from {jf} where {studentNumber} = ? and {semester} = ?">(),
                  {number, semester}));
}

namespace {

// What picks the payments of the days, to follow a condition on jf; empty for every day and operator.
db::Query paymentsOn(const PaymentDays &days)
{
    db::Query picked;
    if (days.from.isValid()) {
        picked.text += sql<" and {jf}.{date} >= ?">();
        picked.values << days.from;
    }
    if (days.to.isValid()) {
        picked.text += sql<" and {jf}.{date} <= ?">();
        picked.values << days.to;
    }
    if (!days.operatorName.isEmpty()) {
        picked.text += sql<" and {jf}.{operatorName} = ?">();
        picked.values << days.operatorName;
    }
    return picked;
}

// The classes the conditions pick, as a condition on xj's class column.
db::Query classesPicked(const FeeConditions &conditions)
{
    db::Query picked;
    if (!conditions.grade.isEmpty()) {
        picked.text +=
            sql<" and {xj}.{className} in (select {className} from {classes} where {grade} = ?)">();
        picked.values << conditions.grade;
    }
    if (!conditions.className.isEmpty()) {
        picked.text += sql<" and {xj}.{className} = ?">();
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
    std::optional<db::Statement> rows = Module1::readOnce(
        db::Query(sql<"select 各班.{className}, min({xuefei}.{fee}) from (select distinct {xj}.{className} "
                      "from {xj} where 1 = 1%1) "
                      "as 各班 left join {classes} on {classes}.{className} = 各班.{className} left join "
                      "{xuefei} on {xuefei}.{grade} = "
                      "{classes}.{grade} and {xuefei}.{major} = {classes}.{major} and {xuefei}.{length} = "
                      "{classes}.{length} and {xuefei}.{semester} = ? "
                      "group by 各班.{className} order by 各班.{className} collate pinyin">()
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
    return db::Query(sql<"select {xj}.{studentNumber}, {xj}.{name}, {xj}.{className}, {jf}.{paid}, "
                         "{jf}.{debt}, {jf}.{date}, {jf}.{operatorName}, {jf}.{studentNumber} from {xj} "
                         "left join {jf} on {jf}.{studentNumber} = {xj}.{studentNumber} and {jf}.{semester} "
                         "= ?%1 where 1 = 1%2%3 order by {xj}.{className}, "
                         "{xj}.{studentNumber}, {jf}.{date}">()
                         .arg(onDays.text,
                              onDays.text.isEmpty() ? QString() : QStringLiteral(" and jf.学号 is not null"),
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
    const QString receipt = receiptsKept ? sql<"{shouju}.{receiptNumber}">() : QStringLiteral("null");
    const QString receipts =
        receiptsKept ? sql<" left join {shouju} on {shouju}.{studentNumber} = {jf}.{studentNumber} and "
                           "{shouju}.{semester} = {jf}.{semester}">() +
                           schema::standingReceipt(kept)
                     : QString();
    const db::Query onDays = paymentsOn(days);
    std::vector<TakenPayment> taken;
    // The payments not printed yet come after the operator's receipts of the day, on either engine.
    auto rows = Module1::runsql(
        db::Query(sql<"select {jf}.{studentNumber}, {xj}.{name}, {xj}.{className}, {jf}.{semester}, "
                      "{jf}.{paid}, {jf}.{date}, {jf}.{operatorName}, %1 from {jf}%2 "
                      "left join {xj} on {xj}.{studentNumber} = {jf}.{studentNumber} where 1 = 1%3 order by "
                      "{jf}.{operatorName}, {jf}.{date}, "
                      "case when %1 is null then 1 else 0 end, %1, {jf}.{studentNumber}">()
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
    const QString &corrected = columnName(column);
    const db::Query row(sql<"{studentNumber} = ? and {semester} = ?">(), {number, semester});
    const journal::Changes changes = journaled::rowsChanged(paymentTable, row, corrected, value);
    Module1::runsql(db::Query(sql<"update {jf} set %1 = ? where ">().arg(corrected) + row.text,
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
        const db::Query marked(sql<"{voided} is null and ({studentNumber}, {semester}) in (select "
                                   "{studentNumber}, {semester} from {jf} where ">() +
                                   which.text + QStringLiteral(")"),
                               which.values);
        const QDate today = Clock::today();
        journal::append(into, journaled::rowsChanged(receiptTable, marked, schema::column::voided, today));
        Module1::runsql(db::Query(sql<"update {shouju} set {voided} = ? where ">() + marked.text,
                                  QVariantList{today} + marked.values));
    }
    journal::append(into, journaled::rowsRemoved(paymentTable, which));
    Module1::runsql(db::Query(sql<"delete from {jf} where ">() + which.text, which.values));
    return transaction.commit();
}

QStringList studentsWithPayments(const db::Query &which)
{
    return columnTexts(db::Query(sql<"select {studentNumber} from {jf} where ">() + which.text +
                                     sql<" group by {studentNumber}">(),
                                 which.values));
}

bool renumberPayments(const QString &from, const QString &to, journal::Changes &into)
{
    db::Transaction transaction;
    const db::Query ofNumber(sql<"{studentNumber} = ?">(), {from});
    journal::append(into, journaled::rowsChanged(paymentTable, ofNumber, schema::column::studentNumber, to));
    Module1::runsql(
        db::Query(sql<"update {jf} set {studentNumber} = ? where ">() + ofNumber.text, {to, from}));
    // A void receipt stays where it was printed: its payment went under the old number.
    if (const schema::Receipts kept = schema::receiptsKept(db::Database::shared());
        kept != schema::Receipts::None) {
        const db::Query standing(ofNumber.text + schema::standingReceipt(kept), {from});
        journal::append(into,
                        journaled::rowsChanged(receiptTable, standing, schema::column::studentNumber, to));
        Module1::runsql(
            db::Query(sql<"update {shouju} set {studentNumber} = ? where ">() + standing.text, {to, from}));
    }
    return transaction.commit();
}

std::optional<ReceiptPayment> receiptPaymentOf(const QString &number, const QString &semester)
{
    auto rows = Module1::runsql(
        db::Query(sql<"select {jf}.{studentNumber}, (select {name} from {xj} where {xj}.{studentNumber} = "
                      "{jf}.{studentNumber} limit 1), "
                      "(select {className} from {xj} where {xj}.{studentNumber} = {jf}.{studentNumber} limit "
                      "1), {jf}.{semester}, {jf}.{paid}, {jf}.{debt}, "
                      "(select sum({debt}) from {jf} as 全部 where 全部.{studentNumber} = "
                      "{jf}.{studentNumber}), {jf}.{date}, {jf}.{operatorName} "
                      "from {jf} where {jf}.{studentNumber} = ? and {jf}.{semester} = ? limit 1">(),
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
    return db::Query(
        sql<"select {receiptNumber} from {shouju} where {studentNumber} = ? and {semester} = ?">() +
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
    Module1::runsql(db::Query(
        sql<"insert into {shouju} ({receiptNumber}, {studentNumber}, {semester}, {date}) "
            "select coalesce(max({receiptNumber}), 0) + 1, ?, ?, ? from {shouju} "
            "where not exists (select 1 from {shouju} where {studentNumber} = ? and {semester} = ?">() +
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
