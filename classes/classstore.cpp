/*
 * Reads and changes the classes, and keeps the students, payments and scores that hang on them in
 * step. Some reads return an unrun db::Query for a browser to use, others return the texts or
 * rows. The single-class writes open a transaction, gather journal changes while the old rows are
 * still there, change the tables, record the journal entry and commit last, so an early return
 * leaves the work uncommitted. Imports and their undo go through the batches functions with one
 * shared target.
 */
#include "classes/classstore.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "core/tablerows.h"
#include "payments/paymentstore.h"
#include "platform/db/conditions.h"
#include "platform/db/transaction.h"
#include "scores/scorestore.h"

#include <QHash>

using schema::sql;

namespace classes::store {

namespace {

// Position of the class name both in a ClassRow and in a table row; it must follow the column
// order of class.
constexpr int nameColumn = 1;
const QString &classTable = schema::table::classes;

QVariantList values(const ClassRow &row)
{
    return QVariantList(row.begin(), row.end());
}

bool append(const ClassRow &row)
{
    return appendRows(classTable, {values(row)});
}

// A bare condition, not a full statement: callers put its text after "where" or pass it to the
// journal. It serves the class and the student table alike, as both have the class name column.
db::Query ofName(const QString &name)
{
    return db::Query(sql<"{className} = ?">(), {name});
}

// Import and undo share this description, so both work on the same table, key column and existence
// test.
const batches::Target &imported()
{
    static const batches::Target target = {batches::Kind::Classes, classTable, nameColumn,
                                           schema::column::className, classExists};
    return target;
}

} // namespace

std::vector<GradeClasses> gradesWithClasses()
{
    const QStringList grades =
        columnTexts(db::Query(sql<"select distinct {grade} from {classes} order by {grade}">()));
    auto pairs =
        Module1::runsql(db::Query(sql<"select {grade}, {className} from {classes} group by {grade}, "
                                      "{className} order by {grade}, {className} collate pinyin">()));
    // The hash keeps no order of its keys, so the grades come in order from the first query, while
    // each list keeps the pinyin order in which its classes were read.
    QHash<QString, QStringList> classesOf;
    // Without a result the hash stays empty, and the grades are still listed, each with no
    // classes.
    for (; pairs && !pairs->eof(); pairs->moveNext())
        classesOf[pairs->text(0)] << pairs->text(1);
    std::vector<GradeClasses> tree;
    for (const QString &grade : grades)
        tree.push_back({grade, classesOf.value(grade)});
    return tree;
}

QStringList classNames()
{
    // Grouped rather than distinct: a server sorts a distinct list only by the column as it is selected.
    return columnTexts(db::Query(
        sql<"select {className} from {classes} group by {className} order by {className} collate pinyin">()));
}

std::optional<db::RecordSet> classRecord(const QString &name)
{
    return Module1::runsql(db::Query(sql<"select * from {classes} where {className} = ?">(), {name}));
}

// The node's text may be a grade or a class name, so it is bound twice; a text that is both brings
// the rows of both.
db::Query classesOfNode(const QString &node)
{
    return db::Query(sql<"select * from {classes} where {grade} = ? or {className} = ? order by {grade}, "
                         "{className} collate pinyin">(),
                     {node, node});
}

db::Query classesMatching(const ClassFilter &filter)
{
    // In this order the conditions join the query.
    using schema::column::className, schema::column::grade, schema::column::major;
    // An unset value adds no condition. With grade and major set and name unset, two conditions
    // join, grade first, their values in the same order.
    const std::pair<const QString &, const std::optional<QString> &> equalities[] = {
        {grade, filter.grade}, {className, filter.name}, {major, filter.major}};
    db::Conditions where;
    for (const auto &[name, value] : equalities)
        if (value)
            where.add(name + QStringLiteral(" = ?"), *value);
    return where.query(sql<"select * from {classes}">());
}

// Compares the name exactly as given; callers that want outer blanks ignored trim it first.
bool classExists(const QString &name)
{
    return holdsRow(db::Query(sql<"select {className} from {classes} where {className} = ?">(), {name}));
}

bool cohortHasClass(const QString &grade, const QString &major, const QString &length)
{
    return holdsRow(db::Query(sql<"select {className} from {classes} where ">() + classOfTheCohort(),
                              {grade, major, length}));
}

QStringList classValues(KeyColumn column)
{
    return valuesOfClasses(column, {}, {});
}

// Needs a value for each given column, paired by position: {Grade, Major} with {"2024级", "计算机应用"}
// asks for that major within that grade.
QStringList valuesOfClasses(KeyColumn column, const QList<KeyColumn> &given, const QVariantList &values)
{
    const QString value = classValue(column);
    db::Conditions where;
    for (qsizetype i = 0; i < given.size(); ++i)
        where.add(classValue(given[i]) + QStringLiteral(" = ?"), values[i]);
    // Majors sort by pinyin, which needs grouping instead of distinct, as in classNames(); the
    // other columns sort by the selected value itself.
    if (column == KeyColumn::Major)
        return columnTexts(where.query(sql<"select %1 from {classes}">().arg(value),
                                       QStringLiteral("group by %1 order by %1 collate pinyin").arg(value)));
    return columnTexts(
        where.query(sql<"select distinct %1 from {classes}">().arg(value), QStringLiteral("order by 1")));
}

QStringList classesOfGrade(const QString &grade)
{
    return columnTexts(db::Query(sql<"select {className} from {classes} where ">() +
                                     classValue(KeyColumn::Grade) +
                                     sql<" = ? group by {className} order by {className} collate pinyin">(),
                                 {grade}));
}

QHash<QString, QString> gradesOfClasses()
{
    QHash<QString, QString> grades;
    auto rows = Module1::runsql(
        db::Query(sql<"select {className}, %1 from {classes}">().arg(classValue(KeyColumn::Grade))));
    // Should two rows share a name, the grade of the one read last stands.
    for (; rows && !rows->eof(); rows->moveNext())
        grades.insert(rows->text(0), rows->text(1));
    return grades;
}

bool addClass(const ClassRow &row)
{
    db::Transaction transaction;
    // The chain stops at the first failure: a class that could not be appended is neither
    // journaled nor committed.
    return append(row) &&
           journaled::record({journal::action::addClass,
                              classTable,
                              row[nameColumn],
                              {},
                              {journaled::rowAdded(classTable, values(row))}}) &&
           transaction.commit();
}

Saved addNewClass(const ClassRow &row)
{
    db::Transaction transaction;
    // Checked inside the transaction that also writes the row. The trimmed name is compared, while
    // the row is stored as typed.
    if (classExists(row[nameColumn].trimmed()))
        return Saved::Taken;
    // addClass opens and commits a transaction of its own within this one, so both commits must
    // succeed for Written.
    return addClass(row) && transaction.commit() ? Saved::Written : Saved::Refused;
}

batches::Outcome importClasses(const std::vector<ClassRow> &rows, const QString &file,
                               const batches::Progress &progress, QString *taken)
{
    QList<QVariantList> appended;
    for (const ClassRow &row : rows)
        appended << values(row);
    return batches::importRows(imported(), file, appended, progress, taken);
}

batches::Undo undoImport(qint64 batch, QStringList *blockers)
{
    const auto shown = [](const QVariantList &row) { return row[nameColumn].toString(); };
    // Students name their class: removed under them, it would leave them in no class.
    const auto withStudents = [](const db::Query &ofBatch, const batches::CurrentRows &) {
        QStringList held;
        // The batch's condition is applied to the student table here. Grouping names a class once,
        // however many students it has.
        for (const QString &name : columnTexts(db::Query(sql<"select {className} from {xj} where ">() +
                                                             ofBatch.text + sql<" group by {className}">(),
                                                         ofBatch.values)))
            held << QStringLiteral("%1（已有学生）").arg(name);
        return held;
    };
    return batches::undoBatch(batch, imported(), int(ClassRow().size()), shown, withStudents, blockers);
}

// Replaces by deleting and appending, not by an update, so several rows of one name end as a
// single row. With two rows named A1, the journal gets one replaced and one removed; with none, it
// gets one added.
Saved replaceClass(const QString &name, const ClassRow &row)
{
    db::Transaction transaction;
    const QString typedName = row[nameColumn].trimmed();
    // A class that keeps its own name is no clash; only a different name already in use is Taken.
    if (typedName != name && classExists(typedName))
        return Saved::Taken;
    // The first row of the name is the one changed; any other of that name goes.
    const QList<QVariantList> before = journaled::storedRows(classTable, ofName(name));
    journal::Changes changes;
    for (const QVariantList &stored : before)
        changes.push_back(changes.empty() ? journaled::rowReplaced(classTable, stored, values(row))
                                          : journaled::rowRemoved(classTable, stored));
    if (changes.empty())
        changes.push_back(journaled::rowAdded(classTable, values(row)));
    Module1::runsql(db::Query(sql<"delete from {classes} where ">() + ofName(name).text, {name}));
    if (!append(row))
        return Saved::Refused;
    // The students name their class by its name: left under the old one they would belong to no
    // class, and neither the browsers nor a class delete would find them.
    const QString newName = row[nameColumn];
    // This compares the text as typed, without trimming: changing "A1" to "A1 " passes the check
    // above as the same name, yet the students must still follow to match the stored row.
    if (newName != name) {
        // Gathered before the update, since afterwards no student would match the old name.
        journal::append(changes, journaled::rowsChanged(schema::table::xj, ofName(name),
                                                        schema::column::className, newName));
        Module1::runsql(
            db::Query(sql<"update {xj} set {className} = ? where {className} = ?">(), {newName, name}));
    }
    return journaled::record({journal::action::changeClass, classTable, newName, {}, changes}) &&
                   transaction.commit()
               ? Saved::Written
               : Saved::Refused;
}

bool deleteClass(const QString &name)
{
    db::Transaction transaction;
    // Payments and scores first, while the students still lead to them.
    const QString ofItsStudents =
        sql<"{studentNumber} in (select {studentNumber} from {xj} where {className} = ?)">();
    // The removals from all the tables collect here, so the whole delete is recorded as one
    // journal entry.
    journal::Changes changes;
    payments::store::deletePayments(db::Query(ofItsStudents, {name}), changes);
    scores::deleteScores(db::Query(ofItsStudents, {name}), changes);
    // The journal's copy of the rows is taken before the delete below; after it there would be
    // nothing left to record.
    journal::append(changes, journaled::rowsRemoved(schema::table::xj, ofName(name)));
    Module1::runsql(db::Query(sql<"delete from {xj} where {className} = ?">(), {name}));
    journal::append(changes, journaled::rowsRemoved(classTable, ofName(name)));
    Module1::runsql(db::Query(sql<"delete from {classes} where {className} = ?">(), {name}));
    return journaled::record({journal::action::deleteClass, classTable, name, {}, changes}) &&
           transaction.commit();
}

} // namespace classes::store
