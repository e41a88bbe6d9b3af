#pragma once

#include "core/saved.h"
#include "journal/journal.h"
#include "platform/db/query.h"
#include "platform/numbers.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The payments table jf: the look-ups the payment screens make and their writes, each write all or
// nothing (false, and nothing changed, when the engine refuses any part of it).
namespace payments::store {

// One row of jf, in its column order.
struct Payment
{
    QString number;
    QString semester;
    double paid = 0;
    // The tuition less what was paid: negative when more was paid.
    double debt = 0;
    QDate date;
    QString operatorName;
};

// The tuition owed for the semester by the grade, major and length of schooling of the class; none
// without a setting (or without such a class).
std::optional<double> tuitionOf(const QString &className, const QString &semester);
// The sum of the student's debts over every semester; none when the student has no payment row.
std::optional<double> debtOf(const QString &number);
// What a student has paid and still owes over every semester.
struct Totals
{
    double paid = 0;
    double debt = 0;
};
// The student's totals; none when the student has no payment row.
std::optional<Totals> totalsOf(const QString &number);
// The total debt of every student of the class who has a payment row, by student number.
QHash<QString, double> debtsOfClass(const QString &className);

// A payment as the browsers show it, with the student's name and class from xj.
struct ShownPayment
{
    QString number;
    QString name;
    QString className;
    QString semester;
    double paid = 0;
    double debt = 0;
    // As stored, for the short date form.
    QVariant date;
    QString operatorName;
};
// The payments of the class's students in the semester, by student number and date.
std::vector<ShownPayment> paymentsOfClass(const QString &className, const QString &semester);
// Every payment of the student, by date.
std::vector<ShownPayment> paymentsOfStudent(const QString &number);
// The latest semester in which a student of the class paid, as stored; empty when none did.
QString latestSemesterOf(const QString &className);
bool isPaid(const QString &number, const QString &semester);

// The payments made on some days, optionally by one operator.
struct PaymentDays
{
    QDate from; // invalid: no earliest day
    QDate to;   // invalid: no latest day
    QString operatorName;
};

// What 学生交费查询 asks: the semester, and optionally a grade, a class, the students who still owe,
// payment dates and an operator. A date or operator condition picks payments, so students who paid
// nothing are listed only without one.
struct FeeConditions : PaymentDays
{
    QString semester;
    QString grade;
    QString className;
    bool owingOnly = false;
};

// One student's semester: what was owed (the tuition the payments recorded; the class's tuition
// setting for a student who paid nothing), what was paid, and what is still owed (owed less paid,
// negative when more was paid), with the latest payment's date and operator.
struct StudentFees
{
    QString number;
    QString name;
    QString className;
    numbers::Fen owed = 0;
    numbers::Fen paid = 0;
    numbers::Fen debt = 0;
    // As stored; null for a student who paid nothing.
    QVariant date;
    QString operatorName;
    int payments = 0;
};
// The students the conditions pick, in the pinyin order of their classes and then by number.
std::vector<StudentFees> feesOf(const FeeConditions &conditions);

// One payment as the day's takings list it: the receipt handed out for it (0 while none was
// printed), the student, the semester, the amount paid, the day and who took it.
struct TakenPayment
{
    qint64 receipt = 0;
    QString number;
    QString name;
    QString className;
    QString semester;
    numbers::Fen paid = 0;
    // As stored, for the short date form.
    QVariant date;
    QString operatorName;
};
// The payments of the days, operator by operator, each one's by day and receipt number. A payment
// whose student is gone from xj is still money taken: it is listed without name and class.
std::vector<TakenPayment> paymentsTaken(const PaymentDays &days);

// Appends the payment with its journal line (交费).
bool appendPayment(const Payment &payment);
// Appends the payment unless the student has one for the semester by then (Saved::Taken), the check
// and the append under one write lock.
Saved appendNewPayment(const Payment &payment);

// The columns a correction in the payment detail changes, one at a time.
enum class Column { Paid, Debt, Date, Operator };
// Sets the column of the student's row of the semester: a double for the amounts, a QDate for the
// date, a text for the operator. The other columns stay as they are: a new amount paid does not
// recompute the debt. The journal's line (修改交费) has the old and the new value; a correction that
// changes nothing writes none.
bool correct(const QString &number, const QString &semester, Column column, const QVariant &value);

// Deletes the payments that `which` picks (a condition on the columns of jf with its values, such as
// "学号 = ?") and marks their receipts void as of today: the numbers stay given out, and a payment
// entered again for one of those students and semesters gets a receipt of its own. Inside a
// removal's own transaction it is one step of that removal, whose journal line gets the rows it takes
// and the receipts it marks, added to `into`.
bool deletePayments(const db::Query &which, journal::Changes &into);
// The student numbers that have a payment among those `which` picks (a condition on jf.学号), each once.
QStringList studentsWithPayments(const db::Query &which);

// Moves the payments of the student numbered `from` to the number `to`, with the receipts that stand
// for them: a reprint keeps the number given, and a later payment under the old number is not taken
// for one of them. The rows it changes are added to `into`, for the line of the change it is part of.
bool renumberPayments(const QString &from, const QString &to, journal::Changes &into);

// What a receipt says of one payment: the student, the semester, what was owed (what was paid and
// left owing), what was paid, the debt it left, and the student's debt over every semester as it
// stands now, with the payment's day and operator.
struct ReceiptPayment
{
    QString number;
    QString name;
    QString className;
    QString semester;
    numbers::Fen owed = 0;
    numbers::Fen paid = 0;
    numbers::Fen debt = 0;
    numbers::Fen totalDebt = 0;
    QDate date;
    QString operatorName;
};
// The student's payment of the semester; none when it is not stored.
std::optional<ReceiptPayment> receiptPaymentOf(const QString &number, const QString &semester);

// The number the receipt of the student's payment of the semester was given at its first printing,
// without giving one; none before that.
std::optional<qint64> receiptNumberOf(const QString &number, const QString &semester);

// The receipt of a payment: its number, unique and increasing over the database, and whether it was
// printed before.
struct Receipt
{
    qint64 number = 0;
    bool reprint = false;
};
// The receipt of the student's payment of the semester (one payment each, as payment entry keeps it):
// the number given at its first printing, or the next number, recorded with the date and its journal
// line (打印收据). None when no such payment is stored or the write was refused.
std::optional<Receipt> receiptFor(const QString &number, const QString &semester, const QDate &date);

} // namespace payments::store
