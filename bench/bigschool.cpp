/*
 * Builds one large school in a temporary directory and answers questions about it. The first call
 * of any accessor but setTodayIn() constructs the single BigSchool, which generates the file,
 * points the program's data layer at it and looks up the largest grade, class and cohort; later
 * calls return the stored answers. The program directory and the current user are global to the
 * process, so code that queries through Module1 has to call an accessor first.
 */
#include "bench/bigschool.h"

#include "core/module1.h"
#include "core/password.h"
#include "platform/clock.h"
#include "tools/firstoperator.h"
#include "tools/newdatabase.h"

#include <QTemporaryDir>

namespace bench {
namespace {

constexpr int defaultStudents = 15000;

int askedStudents()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUORVANE_BENCH_STUDENTS", &ok);
    // Unset, "abc", 0 and -5 all give the default of 15000; "200" gives 200.
    return ok && asked > 0 ? asked : defaultStudents;
}

struct BigSchool
{
    // Removes the directory and the database in it when the school is destroyed at the end of the
    // process.
    QTemporaryDir directory;
    QString file;
    int students = 0;
    QString grade;
    int gradeStudents = 0;
    QString className;
    Cohort cohort;

    BigSchool()
    {
        file = directory.filePath(QStringLiteral("xs.mdb"));
        createDatabaseFile(file,
                           FirstOperator{QStringLiteral("bench"), password::protect(QStringLiteral("bench"))},
                           askedStudents());
        // The order matters: the file has to exist and the directory be set before the first query
        // below, which finds the database through Module1.
        Module1::setProgramDir(directory.path());
        Module1::curuser = QStringLiteral("bench");
        students = Module1::runsql(db::Query("select count(*) from xj"))->value(0).toInt();
        // The inner join counts only students whose class is listed in the class table.
        auto largest = Module1::runsql(db::Query("select 年级, count(*) from xj inner join class on xj.班级 "
                                                 "= class.班级 group by 年级 order by 2 desc"));
        grade = largest->text(0);
        gradeStudents = largest->value(1).toInt();
        // The class name settles a tie, so equal classes give the same choice on every run.
        className = Module1::runsql(
                        db::Query("select 班级 from xj group by 班级 order by count(*) desc, 班级 limit 1"))
                        ->text(0);
        auto group = Module1::runsql(db::Query(
            "select class.年级, class.专业, class.年制 from xj inner join class on xj.班级 = class.班级 "
            "group by 1, 2, 3 order by count(*) desc limit 1"));
        // The two semesters stay empty here; the queries below fill them, using the first three
        // fields as their key.
        cohort = {group->text(0), group->text(1), group->text(2), {}, {}};
        const QVariantList key{cohort.grade, cohort.major, cohort.length};
        cohort.feeSemester =
            Module1::runsql(db::Query(QStringLiteral("select max(学期) from xuefei where 年级 = ? and 专业 "
                                                     "= ? and 年制 = ?"),
                                      key))
                ->text(0);
        cohort.courseSemester =
            Module1::runsql(db::Query(QStringLiteral("select max(学期) from classkecheng where 年级 = "
                                                     "? and 专业 = ? and 年制 = ?"),
                                      key))
                ->text(0);
    }
};

BigSchool &school()
{
    static BigSchool made;
    return made;
}

} // namespace

QString bigSchoolFile()
{
    return school().file;
}

int students()
{
    return school().students;
}

QString largestGrade()
{
    return school().grade;
}

int studentsOfLargestGrade()
{
    return school().gradeStudents;
}

QString largestClass()
{
    return school().className;
}

const Cohort &largestCohort()
{
    return school().cohort;
}

void setTodayIn(const QString &semester)
{
    // The semester has to begin with its four-digit year: one that starts with "2024" sets 10
    // November 2024, 9:00. Other text gives year 0, which is no valid QDate.
    Clock::setFixed(QDateTime(QDate(semester.left(4).toInt(), 11, 10), QTime(9, 0)));
}

} // namespace bench
