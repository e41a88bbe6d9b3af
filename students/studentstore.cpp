#include "students/studentstore.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "core/tablerows.h"
#include "payments/paymentstore.h"
#include "platform/db/conditions.h"
#include "platform/db/transaction.h"
#include "scores/scorestore.h"

using schema::sql;

namespace students {

namespace {

const QString listFrom =
    sql<"select "
        "{xj}.{studentNumber},{xj}.{name},{xj}.{sex},{classes}.{grade},{xj}.{className},{classes}.{major},{"
        "classes}.{length},"
        "{xj}.{birth},{xj}.{address},{xj}.{postcode},{xj}.{phone},{xj}.{enrolment},{xj}.{remark} "
        "from {xj} inner join {classes} on {xj}.{className}={classes}.{className}">();

QString listOrder(Order order)
{
    const QString direction = order == Order::Ascending ? QString() : QStringLiteral(" desc");
    return sql<"order by {classes}.{grade}%1,{classes}.{className} collate pinyin%1,{xj}.{studentNumber}%1">()
        .arg(direction);
}

// The keyword is looked for as it stands: the pattern's own wildcards in it are plain characters.
QString containsPattern(const QString &keyword)
{
    return QStringLiteral("%") + db::literalPattern(keyword, QLatin1Char('!')) + QStringLiteral("%");
}

db::Conditions conditionsOf(const StudentFilter &filter)
{
    db::Conditions where;
    if (!filter.keyword.isEmpty()) {
        where.add(sql<"{xj}.{name} like ? escape '!'">(), containsPattern(filter.keyword));
        // The engine reads a pattern only up to a NUL, so a pasted "A<NUL>B" would find every name
        // ending in A: the keyword is also looked for whole, with the same disregard of letter case.
        where.add(sql<"replace(lower({xj}.{name}), lower(?), '') <> lower({xj}.{name})">(), filter.keyword);
        return where;
    }
    using namespace schema;
    const std::pair<const QString &, const QString &> equalities[] = {{column::studentNumber, filter.number},
                                                                      {column::name, filter.name},
                                                                      {column::className, filter.className}};
    for (const auto &[name, value] : equalities)
        if (!value.isEmpty())
            where.add(QStringLiteral("%1.%2 = ?").arg(table::xj, name), value);
    return where;
}

} // namespace

bool StudentFilter::asksNothing() const
{
    return conditionsOf(*this).isEmpty();
}

db::Query listOfNode(const QString &node)
{
    // The first condition only narrows the search to the node's classes by their indexes (an "or"
    // over both tables reads every student); the second one decides.
    return db::Query(listFrom +
                         sql<" where {xj}.{className} in (select {className} from {classes} where "
                             "{className} = ? or {grade} = ?) "
                             "and ({xj}.{className} = ? or {classes}.{grade} = ?) ">() +
                         listOrder(Order::Ascending),
                     {node, node, node, node});
}

db::Query listQuery(const StudentFilter &filter, Order order)
{
    return conditionsOf(filter).query(listFrom, listOrder(order));
}

bool anyStudentMatches(const StudentFilter &filter)
{
    return holdsRow(conditionsOf(filter).query(sql<"select {xj}.{studentNumber} from {xj}">(),
                                               QStringLiteral("limit 1")));
}

db::Query studentsWithMajors()
{
    return db::Query(
        sql<"select {xj}.{studentNumber},{xj}.{name},{xj}.{sex},{xj}.{className},{xj}.{birth},"
            "{xj}.{address},{xj}.{postcode},{xj}.{phone},{xj}.{enrolment},{xj}.{remark},"
            "{classes}.{major} from {xj} inner join {classes} on {xj}.{className}={classes}.{className}">());
}

} // namespace students

namespace students::store {

namespace {

constexpr int numberColumn = 0;
const QString &studentTable = schema::table::xj;

const batches::Target &imported()
{
    static const batches::Target target = {batches::Kind::Students, studentTable, numberColumn,
                                           schema::column::studentNumber, studentExists};
    return target;
}

QVariantList values(const StudentRow &row)
{
    return QVariantList(row.begin(), row.end());
}

db::Query ofNumber(const QString &number)
{
    return db::Query(sql<"{studentNumber} = ?">(), {number});
}

// The row appended and its line: the registration, or what the operator typed for a student deleted
// meanwhile.
bool append(const StudentRow &row, const QString &action)
{
    const QString number = row[numberColumn].toString();
    return appendRows(studentTable, {values(row)}) &&
           journaled::record(
               {action, studentTable, number, number, {journaled::rowAdded(studentTable, values(row))}});
}

} // namespace

std::optional<db::RecordSet> studentRecord(const QString &number)
{
    return Module1::runsql(db::Query(sql<"select * from {xj} where {studentNumber} = ?">(), {number}));
}

std::optional<db::RecordSet> particularsOf(const QString &number)
{
    return Module1::runsql(db::Query(sql<"select {xj}.{studentNumber}, {xj}.{name}, {xj}.{className}, "
                                         "{classes}.{major}, {xj}.{birth}, {xj}.{enrolment} from {xj} left "
                                         "join {classes} on {classes}.{className} = {xj}.{className} where "
                                         "{xj}.{studentNumber} = ? limit 1">(),
                                     {number}));
}

bool studentExists(const QString &number)
{
    return holdsRow(db::Query(sql<"select {studentNumber} from {xj} where {studentNumber} = ?">(), {number}));
}

QStringList numbersOfClass(const QString &className)
{
    return columnTexts(db::Query(
        sql<"select distinct {studentNumber} from {xj} where {className} = ? order by {studentNumber}">(),
        {className}));
}

QStringList numbersOfClassStartingWith(const QString &className, const QString &prefix)
{
    // SQLite reads a pattern only up to a NUL, so a pasted "A<NUL>B" would list the number "A": the
    // prefix is also looked for whole at the start of each number listed, with the same disregard
    // of letter case. Both sides lower-cased, the pattern disregards it on the server too.
    QStringList numbers =
        columnTexts(db::Query(sql<"select {studentNumber} from {xj} where lower({studentNumber}) like "
                                  "lower(?) escape '\\' and {className} = ? "
                                  "order by {studentNumber}">(),
                              {db::literalPattern(prefix, QLatin1Char('\\')) + QLatin1Char('%'), className}));
    numbers.removeIf([&](const QString &listed) { return !listed.startsWith(prefix, Qt::CaseInsensitive); });
    return numbers;
}

std::optional<QString> nameOf(const QString &number)
{
    const QStringList names =
        columnTexts(db::Query(sql<"select distinct {name} from {xj} where {studentNumber} = ?">(), {number}));
    if (names.isEmpty())
        return std::nullopt;
    return names.first();
}

bool isInClass(const QString &number, const QString &className)
{
    return holdsRow(
        db::Query(sql<"select {studentNumber} from {xj} where {studentNumber} = ? and {className} = ?">(),
                  {number, className}));
}

bool addStudent(const StudentRow &row)
{
    db::Transaction transaction;
    return append(row, journal::action::registerStudent) && transaction.commit();
}

Saved addNewStudent(const StudentRow &row)
{
    db::Transaction transaction;
    if (studentExists(row[numberColumn].toString()))
        return Saved::Taken;
    return addStudent(row) && transaction.commit() ? Saved::Written : Saved::Refused;
}

batches::Outcome importStudents(const std::vector<StudentRow> &rows, const QString &file,
                                const batches::Progress &progress, QString *taken)
{
    QList<QVariantList> appended;
    for (const StudentRow &row : rows)
        appended << values(row);
    return batches::importRows(imported(), file, appended, progress, taken);
}

batches::Undo undoImport(qint64 batch, QStringList *blockers)
{
    const auto shown = [](const QVariantList &row) {
        return row[0].toString() + QLatin1Char(' ') + row[1].toString();
    };
    // Payments and scores are entered for a student only after the import made it.
    const auto withRecords = [](const db::Query &ofBatch, const batches::CurrentRows &current) {
        QStringList numbers =
            payments::store::studentsWithPayments(ofBatch) + scores::studentsWithScores(ofBatch);
        numbers.removeDuplicates();
        QStringList held;
        for (const QString &number : numbers)
            held << QStringLiteral("%1（导入后已有交费或成绩）")
                        .arg(current.value(number, {{}, number}).shown);
        return held;
    };
    return batches::undoBatch(batch, imported(), int(StudentRow().size()), shown, withRecords, blockers);
}

Saved changeStudent(const QString &number, const StudentRow &row)
{
    // The scores and payments follow the number only when the record itself was changed.
    db::Transaction transaction;
    const QString newNumber = row[numberColumn].toString();
    if (newNumber != number && studentExists(newNumber))
        return Saved::Taken;
    const QList<QVariantList> before = journaled::storedRows(studentTable, ofNumber(number));
    if (before.isEmpty())
        return append(row, journal::action::changeStudent) && transaction.commit() ? Saved::Written
                                                                                   : Saved::Refused;
    Module1::runsql(db::Query(
        sql<"update {xj} set {studentNumber} = ?, {name} = ?, {sex} = ?, {className} = ?, {birth} = ?, "
            "{address} = ?, {postcode} = ?, {phone} = ?, {enrolment} = ?, {remark} = ? "
            "where {studentNumber} = ?">(),
        values(row) << number));
    journal::Changes changes;
    for (const QVariantList &stored : before)
        changes.push_back(journaled::rowReplaced(studentTable, stored, values(row)));
    if (newNumber != number) {
        scores::renumberScores(number, newNumber, changes);
        payments::store::renumberPayments(number, newNumber, changes);
    }
    // The line goes under the number the student has now; its rows keep the old one beside it.
    return journaled::record({journal::action::changeStudent, studentTable, newNumber, newNumber, changes}) &&
                   transaction.commit()
               ? Saved::Written
               : Saved::Refused;
}

bool deleteStudent(const QString &number)
{
    db::Transaction transaction;
    journal::Changes changes = journaled::rowsRemoved(studentTable, ofNumber(number));
    Module1::runsql(db::Query(sql<"delete from {xj} where ">() + ofNumber(number).text, {number}));
    payments::store::deletePayments(ofNumber(number), changes);
    scores::deleteScores(ofNumber(number), changes);
    return journaled::record({journal::action::deleteStudent, studentTable, number, number, changes}) &&
           transaction.commit();
}

} // namespace students::store
