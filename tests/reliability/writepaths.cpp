/*
 * Builds the writes that the reliability tests run and cut short, each through the same store
 * calls as the program. Calling a builder prepares: it looks up suitable rows in the database
 * Module1 has open, or makes an import to undo. Calling the function it returns performs the write
 * and gives true only when the store reports success. writePaths() ties each builder to a name and
 * to the relations that must hold afterwards, and findPath() looks one up by that name. Builders
 * work from stored rows and fixed values, not from the current date, so that runs on fresh copies
 * can be compared.
 */
#include "tests/reliability/writepaths.h"

#include "tests/reliability/schoolcheck.h"

#include "classes/classstore.h"
#include "core/module1.h"
#include "core/userstore.h"
#include "courses/planstore.h"
#include "payments/paymentstore.h"
#include "scores/scorestore.h"
#include "shell/maintenancescreen.h"
#include "students/studentstore.h"
#include "tuition/tuitionstore.h"

#include <QDate>

#include <algorithm>

namespace reliability {

namespace {

// The fields of the first row of a statement on the program's database, as the screens read them.
QVariantList firstRow(const QString &statement, const QVariantList &values = {})
{
    // Stays empty when the statement fails or finds no row. Callers therefore use value(0), which
    // gives an empty variant, or check the size before indexing.
    QVariantList row;
    auto rows = Module1::runsql(db::Query(statement, values));
    if (rows && !rows->eof())
        for (int i = 0; i < rows->fieldCount(); ++i)
            row << rows->value(i);
    return row;
}

QStringList texts(const QString &statement, const QVariantList &values = {})
{
    // The first field of each row, in the statement's order; empty when the statement fails.
    QStringList all;
    auto rows = Module1::runsql(db::Query(statement, values));
    for (; rows && !rows->eof(); rows->moveNext())
        all << rows->text(0);
    return all;
}

// The class with the most students, so that its cascades reach many payments and scores.
const QString busiestClass =
    QStringLiteral("select 班级 from xj group by 班级 order by count(*) desc, 班级 limit 1");
// A student with both payments and scores.
const QString studentWithRecords = QStringLiteral("select 学号 from xj where 学号 in (select 学号 from jf) "
                                                  "and 学号 in (select 学号 from cj) order by 学号 limit 1");

classes::store::ClassRow classRow(const QString &name)
{
    const QVariantList row = firstRow(QStringLiteral("select * from class where 班级 = ?"), {name});
    classes::store::ClassRow stored;
    // Fields are matched by position, so ClassRow follows the column order of the table class,
    // with the class name at index 1. A class that is not found gives empty strings.
    for (size_t i = 0; i < stored.size() && int(i) < row.size(); ++i)
        stored[i] = row[int(i)].toString();
    return stored;
}

students::store::StudentRow studentRow(const QString &number)
{
    const QVariantList row = firstRow(QStringLiteral("select * from xj where 学号 = ?"), {number});
    students::store::StudentRow stored;
    for (size_t i = 0; i < stored.size() && int(i) < row.size(); ++i)
        stored[i] = row[int(i)];
    // Indexes 4 and 8 are the dates. They are read as ISO text such as 2009-01-05 and turned into
    // QDate, the type newStudents() also uses there; empty text becomes an invalid date.
    for (size_t date : {4u, 8u})
        stored[date] = QDate::fromString(stored[date].toString(), Qt::ISODate);
    return stored;
}

// Finds the grade, major, length and semester with the most joined rows. Where the table has
// several rows per key, as classkecheng has one per course, the count is multiplied: 6 courses and
// 80 scores count as 480.
CohortSemester cohortOf(const QString &table, const QString &studentsTable)
{
    // A key whose replacement reaches stored rows of the students.
    const QVariantList key =
        firstRow(QStringLiteral(
                     "select k.年级, k.专业, k.年制, k.学期 from %1 k join class c on c.年级 = k.年级 and "
                     "c.专业 = k.专业 and c.年制 = k.年制 join xj s on s.班级 = c.班级 join %2 r on r.学号 = "
                     "s.学号 and r.学期 = k.学期 group by 1, 2, 3, 4 order by count(*) desc limit 1")
                     .arg(table, studentsTable));
    // No stored key reaches any student's record, so an empty key is returned.
    if (key.size() < 4)
        return {};
    return {key[0].toString(), key[1].toString(), key[2].toString(), key[3].toString()};
}

// Copies an existing class, so the new one has a known grade, major and length, and changes just
// the two fields at indexes 1 and 2.
Write classAdd()
{
    classes::store::ClassRow row = classRow(firstRow(busiestClass).value(0).toString());
    row[1] = QStringLiteral("可靠性试验班");
    row[2] = QStringLiteral("Z999");
    return [row] { return classes::store::addClass(row); };
}

// The name at index 1 stays as it is, so the students' rows remain valid without any change;
// compare classRename().
Write classReplace()
{
    const QString name = firstRow(busiestClass).value(0).toString();
    classes::store::ClassRow row = classRow(name);
    row[5] = QStringLiteral("新班主任");
    row[6] = QStringLiteral("换了班主任");
    return [name, row] { return classes::store::replaceClass(name, row) == Saved::Written; };
}

// The students of the class hold its name, so they must change together with it. A stop between
// the two would leave students in an unknown class, which StudentsInKnownClasses counts.
Write classRename()
{
    const QString name = firstRow(busiestClass).value(0).toString();
    classes::store::ClassRow row = classRow(name);
    row[1] = name + QStringLiteral("（改名）");
    return [name, row] { return classes::store::replaceClass(name, row) == Saved::Written; };
}

Write classDelete()
{
    const QString name = firstRow(busiestClass).value(0).toString();
    // The name is captured by value, here and in the other builders, because the builder has
    // returned by the time the write runs.
    return [name] { return classes::store::deleteClass(name); };
}

// The copied row keeps its class, so the new student is in a known one; number 99999 sets it apart
// from the student copied.
Write studentAdd()
{
    students::store::StudentRow row = studentRow(firstRow(studentWithRecords).value(0).toString());
    row[0] = QStringLiteral("99999");
    row[1] = QStringLiteral("新同学");
    return [row] { return students::store::addStudent(row); };
}

// The old number finds the student and the row carries the new one. Having both payments and
// scores, this student puts both relations on known students at stake if the records do not
// follow.
Write studentChange()
{
    const QString number = firstRow(studentWithRecords).value(0).toString();
    students::store::StudentRow row = studentRow(number);
    row[0] = QStringLiteral("99998");
    row[5] = QStringLiteral("新的家庭住址");
    return [number, row] { return students::store::changeStudent(number, row) == Saved::Written; };
}

// The student has payments and scores, so a deletion stopped between tables can leave records
// without their student.
Write studentDelete()
{
    const QString number = firstRow(studentWithRecords).value(0).toString();
    return [number] { return students::store::deleteStudent(number); };
}

// Picks a cohort and semester that already has payments, so that the Delete option has rows to
// reach.
Write tuitionReplace()
{
    const CohortSemester key = cohortOf(QStringLiteral("xuefei"), QStringLiteral("jf"));
    const double fee =
        firstRow(
            QStringLiteral("select 学费 from xuefei where 年级 = ? and 专业 = ? and 年制 = ? and 学期 = ?"),
            key.values())
            .value(0)
            .toDouble();
    // Adding 150 makes the new setting differ from the stored one, for example 1000 becomes 1150.
    // The kill test rejects a write that leaves the contents unchanged.
    return [key, fee] {
        return tuition::replaceSetting({key, fee + 150}, tuition::Payments::Delete) == Saved::Written;
    };
}

// Chooses a plan whose students have scores in that semester, so that replacing it concerns the
// scores as well as the plan's own rows.
Write planReplace()
{
    const CohortSemester key = cohortOf(QStringLiteral("classkecheng"), QStringLiteral("cj"));
    QStringList courses = texts(
        QStringLiteral("select 课程名称 from classkecheng where 年级 = ? and 专业 = ? and 年制 = ? and 学期 "
                       "= ? order by rowid"),
        key.values());
    // Changes both order and membership: A, B, C becomes C, B, A and then C, B, so the course
    // stored first is the one dropped.
    std::reverse(courses.begin(), courses.end());
    // removeLast() must not be called on an empty list.
    if (!courses.isEmpty())
        courses.removeLast();
    return [key, courses] {
        return courses::replacePlan({key, courses}, courses::Scores::Delete) == Saved::Written;
    };
}

Write scoresSave()
{
    // A student, semester of the class's plan and exam type that have no scores yet.
    const QVariantList free = firstRow(QStringLiteral(
        "select s.学号, p.学期, k.类型, c.年级, c.专业, c.年制 from xj s join class c on c.班级 = s.班级 "
        "join classkecheng p on p.年级 = c.年级 and p.专业 = c.专业 and p.年制 = c.年制 cross join "
        "kaoshileixing k where not exists (select 1 from cj where cj.学号 = s.学号 and cj.学期 = p.学期 and "
        "cj.类型 = k.类型) order by s.学号, p.学期 limit 1"));
    scores::StudentScores entry;
    // Either all six fields are there or the row is empty; in the latter case entry stays empty.
    if (free.size() == 6) {
        entry = {free[0].toString(), free[1].toString(), free[2].toString(), {}};
        // The courses come from the plan of the student's own class, for the semester found above,
        // so the scores cover just planned courses.
        const QStringList planned =
            texts(QStringLiteral(
                      "select 课程名称 from classkecheng where 年级 = ? and 专业 = ? and 年制 = ? and 学期 "
                      "= ? order by rowid"),
                  {free[3], free[4], free[5], free[1]});
        // Each course gets a different score: 61.5, 62.5, 63.5 and so on.
        double score = 61.5;
        for (const QString &course : planned)
            entry.courses.push_back({course, score++});
    }
    return [entry] { return scores::saveScores(entry) == Saved::Written; };
}

// The exam types window writes through the rows it lists, each reached by its identity.
Write examTypeRename()
{
    // The rows are listed inside the write and not beforehand, because the StoredRows object that
    // makes the change must have loaded them itself. With no exam type stored the write reports
    // false, before row(0) is touched.
    return [] {
        maintenance::StoredRows types(QStringLiteral("kaoshileixing"), QStringLiteral("类型"));
        types.reload();
        return types.count() > 0 && types.change(0, {types.row(0).value(0) + QStringLiteral("（改）")});
    };
}

Write examTypeDelete()
{
    // Listed inside the write as in examTypeRename(), with the same check for an empty table
    // before index 0 is used.
    return [] {
        maintenance::StoredRows types(QStringLiteral("kaoshileixing"), QStringLiteral("类型"));
        types.reload();
        return types.count() > 0 && types.remove(0);
    };
}

// A payment of a student for a semester the student has not paid yet.
Write paymentAppend()
{
    // The semester comes from the tuition set for the student's own cohort, so the new payment
    // keeps PaymentsHaveTheirTuition.
    const QVariantList free = firstRow(QStringLiteral(
        "select s.学号, x.学期, x.学费 from xj s join class c on c.班级 = s.班级 join xuefei x on x.年级 = "
        "c.年级 and x.专业 = c.专业 and x.年制 = c.年制 where not exists (select 1 from jf where jf.学号 = "
        "s.学号 and jf.学期 = x.学期) order by s.学号, x.学期 limit 1"));
    // Splits the fee into 1000 and the rest: a fee of 1800 gives 1000 and 800. The date is fixed
    // so that each run stores the same row.
    payments::store::Payment payment;
    if (free.size() == 3)
        payment = {free[0].toString(),        free[1].toString(), 1000,
                   free[2].toDouble() - 1000, QDate(2024, 9, 2),  QStringLiteral("张老师")};
    return [payment] { return payments::store::appendPayment(payment); };
}

// Takes the payment stored first, so each fresh copy yields the same one. Student number and
// semester together identify it to the store.
Write paymentCorrect()
{
    const QVariantList paid = firstRow(QStringLiteral("select 学号, 学期 from jf order by rowid limit 1"));
    const QString number = paid.value(0).toString();
    const QString semester = paid.value(1).toString();
    return [number, semester] {
        return payments::store::correct(number, semester, payments::store::Column::Paid, 1234.5);
    };
}

// Needs no lookup. The digest sees the new user's name and rights, while the password is left out
// of it.
Write userAdd()
{
    return [] {
        return users::store::addNewUser({QStringLiteral("值班员"),
                                         QStringLiteral("secret"),
                                         {QStringLiteral("qx2"), QStringLiteral("qx3")}}) == Saved::Written;
    };
}

// New students for the busiest class, under numbers the demo school does not use (its are digits).
std::vector<students::store::StudentRow> newStudents(int count)
{
    const QString className = firstRow(busiestClass).value(0).toString();
    std::vector<students::store::StudentRow> rows;
    // Numbers are padded to four digits, so 12 students run from X0000 to X0011. The birthday is 1
    // + i in January, so count must not exceed 31 or the dates become invalid.
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')),
                        QStringLiteral("新生%1").arg(i), QStringLiteral("女"), className,
                        QDate(2009, 1, 1 + i), QStringLiteral("幸福路%1号").arg(i), QStringLiteral("100000"),
                        QString(), QDate(2025, 9, 1), QString()});
    return rows;
}

// Names and numbers carry the index, so the classes of one import never clash with each other:
// five of them get Z0 to Z4.
std::vector<classes::store::ClassRow> newClasses(int count)
{
    std::vector<classes::store::ClassRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("2025级"), QStringLiteral("导入试验%1班").arg(i),
                        QStringLiteral("Z%1").arg(i), QStringLiteral("3"), QStringLiteral("试验"),
                        QStringLiteral("王老师"), QStringLiteral("无")});
    return rows;
}

Write studentImport()
{
    // Built before the write, so the lookup of the class is not part of what gets cut short.
    // Twelve rows give the import many points between its first row and its last.
    const auto rows = newStudents(12);
    return [rows] {
        QString taken;
        return students::store::importStudents(rows, QStringLiteral("新生.xlsx"), {}, &taken) ==
               batches::Outcome::Written;
    };
}

// Only Written counts as success; any other outcome of the import makes the write report false.
Write classImport()
{
    const auto rows = newClasses(5);
    return [rows] {
        QString taken;
        return classes::store::importClasses(rows, QStringLiteral("班级.xlsx"), {}, &taken) ==
               batches::Outcome::Written;
    };
}

// The import is made while preparing; the undo is the write.
Write studentImportUndo()
{
    // The first call builds the import and the second runs it. If it fails, the write returned
    // reports false, so the path cannot pass for prepared.
    if (!studentImport()())
        return [] { return false; };
    // Relies on the batch just imported being listed first. Its number is read now, so the write
    // consists of the undo alone.
    const qint64 batch = batches::listBatches().at(0).number;
    return [batch] {
        QStringList blockers;
        return students::store::undoImport(batch, &blockers) == batches::Undo::Undone;
    };
}

Write classImportUndo()
{
    // The import is finished before the undo starts, so the state before the write already holds
    // the imported classes and their batch.
    if (!classImport()())
        return [] { return false; };
    const qint64 batch = batches::listBatches().at(0).number;
    return [batch] {
        QStringList blockers;
        return classes::store::undoImport(batch, &blockers) == batches::Undo::Undone;
    };
}

// A name that matches no relation removes nothing, which leaves every relation checked.
QStringList allBut(const QString &relation)
{
    QStringList kept = allRelations();
    kept.removeAll(relation);
    return kept;
}

} // namespace

const std::vector<WritePath> &writePaths()
{
    // The entries hold the builders themselves, not their results, so making the table touches no
    // database. Names have to be unique and made of letters and digits: they serve as test names,
    // and the child process and the unguarded tests look paths up by them.
    static const std::vector<WritePath> paths = {
        {"ClassAdd", classAdd, allRelations()},
        {"ClassReplace", classReplace, allRelations()},
        {"ClassRename", classRename, allRelations()},
        {"ClassDelete", classDelete, allRelations()},
        {"StudentAdd", studentAdd, allRelations()},
        {"StudentChangeNumber", studentChange, allRelations()},
        {"StudentDelete", studentDelete, allRelations()},
        {"TuitionReplace", tuitionReplace, allRelations()},
        {"PlanReplace", planReplace, allRelations()},
        {"ScoresSave", scoresSave, allRelations()},
        // Scores keep the exam type they were entered under, renamed or deleted since.
        {"ExamTypeRename", examTypeRename, allBut(QStringLiteral("ScoresOfKnownExamTypes"))},
        {"ExamTypeDelete", examTypeDelete, allBut(QStringLiteral("ScoresOfKnownExamTypes"))},
        {"UserAdd", userAdd, allRelations()},
        {"PaymentAppend", paymentAppend, allRelations()},
        {"PaymentCorrect", paymentCorrect, allRelations()},
        {"StudentImport", studentImport, allRelations()},
        {"StudentImportUndo", studentImportUndo, allRelations()},
        {"ClassImport", classImport, allRelations()},
        {"ClassImportUndo", classImportUndo, allRelations()},
    };
    return paths;
}

// Matches the exact name and returns null for an unknown one. The pointer leads into the static
// table and stays valid while the program runs.
const WritePath *findPath(const QString &name)
{
    for (const WritePath &path : writePaths())
        if (QLatin1String(path.name) == name)
            return &path;
    return nullptr;
}

} // namespace reliability
