/*
 * Checks the demo school the init tool writes: that its rows agree with one another, that there is
 * enough of them, that the indexes are back, and that a second run gives the same school. Most
 * tests ask demoFile() for a school of some size, which copies the one builtSchool() keeps between
 * processes, and then count rows in it with SQL. The largest school is never stored: the generator
 * hands its rows straight to a StudentSink.
 */
#include "tests/tools/inittool.h"

#include "core/schema.h"
#include "tools/demodata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Given to the tool as the super user's name and looked for again as the 操作员 of the payments, so
// both uses must share this constant.
const QString operatorName = QStringLiteral("教务处");

// Building a demo school is most of what these checks cost, and every test runs in a process of its
// own. So each size is built once per build of the tool, kept in the build folder, and each process
// reads a copy of it (the checks only read, but a copy keeps a stray write out of the others' school).
QString builtSchool(int students)
{
    QDir cache(QString::fromUtf8(QUORVANE_DEMO_CACHE_DIR));
    cache.mkpath(QStringLiteral("."));
    // Test processes run side by side may ask for the same size at once. The first builds while
    // the others wait here, and then they find the file made. The lock is released when the
    // function returns, by any of its ways out.
    QLockFile lock(cache.filePath(QStringLiteral("%1.lock").arg(students)));
    EXPECT_TRUE(lock.lock());
    const QFileInfo tool(inittool::program());
    // The tool's time and size are part of the file name, so a rebuilt tool does not match the old
    // school and a new one is made. A change that leaves the tool alone reuses the file.
    const QString made = cache.filePath(QStringLiteral("%1-%2-%3.mdb")
                                            .arg(students)
                                            .arg(tool.lastModified().toMSecsSinceEpoch())
                                            .arg(tool.size()));
    if (QFileInfo::exists(made))
        return made;
    // Schools of this size from earlier builds of the tool go, or the folder would grow with each
    // rebuild. The pattern covers the whole name: "500-*.mdb" does not match a file starting with
    // "1500-", and the lock file does not end in .mdb.
    for (const QString &older : cache.entryList({QStringLiteral("%1-*.mdb").arg(students)}))
        cache.remove(older);
    // Built in a folder inside the cache, so that the rename below stays on one file system and
    // the finished file appears under its final name in one step. A run that is cut short leaves
    // nothing under that name for others to take as a whole school. The folder is removed when
    // this goes out of scope.
    const QTemporaryDir building(cache.filePath(QStringLiteral("building-XXXXXX")));
    const auto result =
        inittool::run({QStringLiteral("--dir"), building.path(), QStringLiteral("--admin"), operatorName,
                       QStringLiteral("--password-stdin"), QStringLiteral("--demo"),
                       QStringLiteral("--students"), QString::number(students)},
                      "secret\n");
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QFile::rename(building.filePath(QStringLiteral("xs.mdb")), made));
    return made;
}

QString demoFile(int students)
{
    // One copy per size for the life of the process: static, so later calls get the same file, and
    // the temporary folders are deleted at exit. A test that wrote to its copy would change it for
    // later checks in the same process.
    static std::map<int, std::unique_ptr<QTemporaryDir>> copies;
    auto &directory = copies[students];
    if (!directory) {
        directory = std::make_unique<QTemporaryDir>();
        EXPECT_TRUE(QFile::copy(builtSchool(students), directory->filePath(QStringLiteral("xs.mdb"))));
    }
    return directory->filePath(QStringLiteral("xs.mdb"));
}

constexpr int defaultSchool = demo::defaultStudents;
constexpr int largerSchool = 1500;

// The two families of terms differ in one character: "2024---2025年度第一学期" for fees,
// "2024---2025年级第一学期" for courses. The pattern cannot compare the years, so the rules do it apart:
// characters 8 to 11 must be one more than characters 1 to 4, here 2025 = 2024 + 1.
const QString feeTerm = QStringLiteral("[0-9][0-9][0-9][0-9]---[0-9][0-9][0-9][0-9]年度第[一二]学期");
const QString courseTerm = QStringLiteral("[0-9][0-9][0-9][0-9]---[0-9][0-9][0-9][0-9]年级第[一二]学期");

// A statement counting the rows that break one rule of the stored data.
struct Rule
{
    const char *name;
    const char *violations;
    // Bound to the question marks of the statement in their order; empty for a statement without
    // any.
    QVariantList values = {};

    friend void PrintTo(const Rule &c, std::ostream *os) { *os << c.name; }
};

// Each statement must count 0. Those joining jf or cj to class reach it through the student, since
// payments and scores hold only the 学号. The debt rule allows 0.001 for floating point: a tuition
// of 2500 with 2000 paid must leave 500, and paying more makes the debt negative.
// EachScoreSetCoversItsPlan counts the scores per student, term and type: with 8 planned courses,
// a student with 7 scores is one violation. The rules on uniqueness group by the key and count the
// groups of more than one row.
const Rule rules[] = {
    {"StudentsInKnownClasses", "select count(*) from xj where 班级 not in (select 班级 from class)"},
    {"PaymentsOfKnownStudents", "select count(*) from jf where 学号 not in (select 学号 from xj)"},
    {"ScoresOfKnownStudents", "select count(*) from cj where 学号 not in (select 学号 from xj)"},
    {"PaymentsHaveTheirTuition",
     "select count(*) from jf j join xj s on s.学号 = j.学号 join class c on c.班级 = s.班级 "
     "where not exists (select 1 from xuefei f where f.年级 = c.年级 and f.专业 = c.专业 and f.年制 = c.年制 "
     "and f.学期 = j.学期)"},
    {"DebtIsTuitionMinusPaid",
     "select count(*) from jf j join xj s on s.学号 = j.学号 join class c on c.班级 = s.班级 "
     "join xuefei f on f.年级 = c.年级 and f.专业 = c.专业 and f.年制 = c.年制 and f.学期 = j.学期 "
     "where abs(f.学费 - j.交费 - j.欠费) > 0.001"},
    {"FeeTermsAreOfTheFeeFamily",
     "select count(*) from (select 学期 from xuefei union all select 学期 from jf) "
     "where 学期 not glob ? or cast(substr(学期, 8, 4) as integer) <> cast(substr(学期, 1, 4) as integer) + "
     "1",
     {feeTerm}},
    {"CourseTermsAreOfTheCourseFamily",
     "select count(*) from (select 学期 from classkecheng union all select 学期 from cj) "
     "where 学期 not glob ? or cast(substr(学期, 8, 4) as integer) <> cast(substr(学期, 1, 4) as integer) + "
     "1",
     {courseTerm}},
    {"ScoresOfKnownExamTypes", "select count(*) from cj where 类型 not in (select 类型 from kaoshileixing)"},
    {"PlannedCoursesInTheCatalogue",
     "select count(*) from classkecheng where 课程名称 not in (select 课程名称 from allkecheng)"},
    {"ScoresFollowThePlanOfTheClass",
     "select count(*) from cj k join xj s on s.学号 = k.学号 join class c on c.班级 = s.班级 "
     "where not exists (select 1 from classkecheng p where p.年级 = c.年级 and p.专业 = c.专业 and p.年制 = "
     "c.年制 "
     "and p.学期 = k.学期 and p.课程名称 = k.课程名称)"},
    {"EachScoreSetCoversItsPlan",
     "select count(*) from (select count(*) n, c.年级 g, c.专业 m, c.年制 l, k.学期 t from cj k "
     "join xj s on s.学号 = k.学号 join class c on c.班级 = s.班级 group by k.学号, k.学期, k.类型) "
     "where n <> (select count(*) from classkecheng p where p.年级 = g and p.专业 = m and p.年制 = l and "
     "p.学期 = t)"},
    {"PlansFitTheScoreEntryWindow", "select count(*) from (select count(*) n from classkecheng group by "
                                    "年级, 专业, 年制, 学期) where n > 14"},
    {"UniqueStudentNumbers", "select count(*) from (select 1 from xj group by 学号 having count(*) > 1)"},
    {"UniqueClassNames", "select count(*) from (select 1 from class group by 班级 having count(*) > 1)"},
    {"OnePaymentPerStudentAndTerm",
     "select count(*) from (select 1 from jf group by 学号, 学期 having count(*) > 1)"},
    {"OneScorePerStudentTermTypeAndCourse",
     "select count(*) from (select 1 from cj group by 学号, 学期, 类型, 课程名称 having count(*) > 1)"},
    {"OneTuitionPerSetting",
     "select count(*) from (select 1 from xuefei group by 年级, 专业, 年制, 学期 having count(*) > 1)"},
    {"EachCoursePlannedOnce", "select count(*) from (select 1 from classkecheng group by 年级, 专业, 年制, "
                              "学期, 课程名称 having count(*) > 1)"},
    {"UniqueCatalogueCourses",
     "select count(*) from (select 1 from allkecheng group by 课程名称 having count(*) > 1)"},
    {"UniqueExamTypes",
     "select count(*) from (select 1 from kaoshileixing group by 类型 having count(*) > 1)"},
    {"ClassesOf20To45Students", "select count(*) from class c where (select count(*) from xj s where s.班级 "
                                "= c.班级) not between 20 and 45"},
    {"StudentFieldsFitTheirEntries",
     "select count(*) from xj where length(学号) > 5 or length(姓名) not between 2 and 8 or 性别 not in (?, "
     "?) "
     "or length(家庭住址) > 30 or 邮政编码 not glob '[0-9][0-9][0-9][0-9][0-9][0-9]' "
     "or length(联系电话) > 12 or 联系电话 glob '*[^0-9]*'",
     {QStringLiteral("女"), QStringLiteral("男")}},
    {"ClassFieldsFitTheirEntries", "select count(*) from class where length(年级) > 16 or length(班级) > 20 "
                                   "or length(教室) not between 1 and 5 "
                                   "or length(年制) > 8 or length(专业) > 16 or length(班主任) not between 2 "
                                   "and 8 or coalesce(备注, '') = ''"},
    {"DatesAreStoredAsIsoDates", "select count(*) from (select 出生年月 d from xj union all select 入学时间 "
                                 "from xj union all select 日期 from jf) "
                                 "where date(d) is null or date(d) <> d"},
    {"PaymentsRecordedByTheAdmin", "select count(*) from jf where 操作员 <> ?", {operatorName}},
    {"ScoresBetween0And100", "select count(*) from cj where 分数 not between 0 and 100"},
};

class DemoRuleTest : public ::testing::TestWithParam<std::tuple<int, Rule>>
{
};

TEST_P(DemoRuleTest, NoRowBreaksTheRule)
{
    // The parameter pairs a size with a rule, so a rule that only breaks in the larger school
    // fails under that size alone.
    const auto &[students, rule] = GetParam();
    EXPECT_EQ(
        inittool::number(demoFile(students), db::Query(QString::fromUtf8(rule.violations), rule.values)), 0);
}

INSTANTIATE_TEST_SUITE_P(Schools, DemoRuleTest,
                         ::testing::Combine(::testing::Values(defaultSchool, largerSchool),
                                            ::testing::ValuesIn(rules)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Rule>> &named) {
                             // Gives names such as "1500_UniqueClassNames", made of letters,
                             // digits and underscores as googletest wants them.
                             return std::to_string(std::get<0>(named.param)) + "_" +
                                    std::get<1>(named.param).name;
                         });

// What the demo must hold at least, so that every screen has something to show.
struct Presence
{
    const char *name;
    const char *count;
    // Inclusive: a count equal to it passes.
    int atLeast;

    friend void PrintTo(const Presence &c, std::ostream *os) { *os << c.name; }
};

class DemoPresenceTest : public ::testing::TestWithParam<Presence>
{
};

TEST_P(DemoPresenceTest, HoldsEnough)
{
    EXPECT_GE(inittool::number(demoFile(defaultSchool), db::Query(GetParam().count)), GetParam().atLeast);
}

// Classes, grades and majors are counted in the class table, a major being the pair of 专业 and 年制.
// The sign of 欠费 tells the three kinds of payment apart: above 0 a debt, below 0 an overpayment, 0
// paid in full, and one of each is enough.
INSTANTIATE_TEST_SUITE_P(
    DefaultSchool, DemoPresenceTest,
    ::testing::Values(Presence{"Grades", "select count(distinct 年级) from class", 3},
                      Presence{"Classes", "select count(*) from class", 8},
                      Presence{"Majors", "select count(distinct 专业 || 年制) from class", 3},
                      Presence{"Debts", "select count(*) from jf where 欠费 > 0", 1},
                      Presence{"Overpayments", "select count(*) from jf where 欠费 < 0", 1},
                      Presence{"PaidInFull", "select count(*) from jf where 欠费 = 0", 1},
                      Presence{"FailedScores", "select count(*) from cj where 分数 < 60", 1},
                      Presence{"ExamTypesScored", "select count(distinct 类型) from cj", 2}),
    [](const ::testing::TestParamInfo<Presence> &named) { return named.param.name; });

TEST(DemoSchool, ScalesToAboutTheStudentsAsked)
{
    const int students = inittool::number(demoFile(largerSchool), db::Query("select count(*) from xj"));
    // A tenth either way is allowed, as whole classes need not add up to the number asked: for
    // 1500 students, 1350 to 1650 pass.
    EXPECT_GE(students, largerSchool * 9 / 10);
    EXPECT_LE(students, largerSchool * 11 / 10);
    // Tighter than the rule for both sizes, which lets a class have as few as 20: a school this
    // large must fill its classes with 30 or more.
    EXPECT_EQ(inittool::number(demoFile(largerSchool),
                               db::Query("select count(*) from class c where (select count(*) from xj s "
                                         "where s.班级 = c.班级) not between 30 and 45")),
              0);
}

// The demo's rows go in with the indexes dropped: every index of a new file is there again, made by
// the same statement, and the rows are found through it.
TEST(DemoSchool, HasEveryIndexOfANewFile)
{
    // A file made without --demo gives the indexes to compare with, so the test needs no list of
    // its own that would have to follow the schema.
    const QTemporaryDir empty;
    ASSERT_EQ(inittool::run({QStringLiteral("--dir"), empty.path(), QStringLiteral("--admin"), operatorName,
                             QStringLiteral("--password-stdin")},
                            "secret\n")
                  .exitCode,
              0);
    const db::Query indexes("select name, sql from sqlite_master where type = 'index' order by name");
    const QList<QStringList> made = inittool::rows(empty.filePath(QStringLiteral("xs.mdb")), indexes);
    // Without this, two files that both lack their indexes would compare equal below.
    ASSERT_GT(made.size(), 10);
    EXPECT_EQ(inittool::rows(demoFile(defaultSchool), indexes), made);
    // With "indexed by", SQLite refuses the statement if it cannot use jf_xuehao, and the
    // condition on 学号 gives it a range to search there. The count through the index must equal the
    // count of the table, so an index that missed rows would show.
    EXPECT_EQ(inittool::rows(
                  demoFile(defaultSchool),
                  db::Query("select count(*) from (select 1 from jf indexed by jf_xuehao where 学号 > '')")),
              inittool::rows(demoFile(defaultSchool), db::Query("select count(*) from jf")));
}

// The students of a school too large to store in a test: their numbers and their grades.
class StudentSink : public demo::RowSink
{
public:
    // Rows come as plain lists in column order: for a class the grade is at 0 and its name at 1,
    // for a student the number is at 0 and the class at 3. Classes must come before their
    // students, as at() throws for a class not seen yet. Rows of other tables are dropped.
    void add(const QString &table, const QVariantList &row) override
    {
        if (table == schema::table::classes)
            gradeOf[row[1].toString()] = row[0].toString();
        else if (table == schema::table::xj)
            students.emplace_back(row[0].toString(), gradeOf.at(row[3].toString()));
    }
    std::map<QString, QString> gradeOf;
    // A list and not a map keyed by number, so that a number given twice is still there twice for
    // the test to notice.
    std::vector<std::pair<QString, QString>> students;
};

// Ten years of a large school: no more than ten grades, so that the grade's last digit tells them
// apart, and a grade of more than 9,999 students numbers them with five digits.
TEST(DemoSchool, ADistrictsSchoolKeepsTenGradesAndEveryNumberItsOwn)
{
    // Goes through generateSchool() directly, without the tool or a database, and keeps only two
    // short texts per student.
    constexpr int district = 100000;
    StudentSink sink;
    demo::generateSchool(district, operatorName, sink);
    EXPECT_GE(int(sink.students.size()), district * 9 / 10);
    EXPECT_LE(int(sink.students.size()), district * 11 / 10);
    std::set<QString> numbers, grades;
    for (const auto &[number, grade] : sink.students) {
        numbers.insert(number);
        grades.insert(grade);
        // One digit for the grade and five to count within it. The stored schools are held to five
        // characters in all by StudentFieldsFitTheirEntries.
        EXPECT_EQ(number.size(), 6) << number.toStdString();
        // The fourth character of the grade is the last digit of its year: the numbers of grade
        // 2024 start with 4.
        EXPECT_EQ(number.front(), grade.at(3)) << number.toStdString() << " " << grade.toStdString();
    }
    // The set drops duplicates, so equal sizes mean that no two students share a number.
    EXPECT_EQ(numbers.size(), sink.students.size());
    EXPECT_EQ(grades.size(), 10u);
}

// Puts the rows of the schema's tables one after another in the order they were stored, so two
// files compare equal only if the rows also went in in the same order. The skipped table is left
// out in both files by giving the same name.
QList<QStringList> everyRowBut(const QString &file, const QString &skipped)
{
    QList<QStringList> all;
    for (const schema::Table &table : schema::tables())
        if (table.name != skipped)
            all += inittool::rows(
                file, db::Query(QStringLiteral("select * from \"%1\" order by rowid").arg(table.name)));
    return all;
}

// Runs with another password and without --students, so it also holds the tool's own default to
// demo::defaultStudents, the size the kept school was asked for.
TEST(DemoSchool, IsTheSameSchoolEveryTime)
{
    QTemporaryDir again;
    ASSERT_EQ(inittool::run({QStringLiteral("--dir"), again.path(), QStringLiteral("--admin"), operatorName,
                             QStringLiteral("--password-stdin"), QStringLiteral("--demo")},
                            "other-secret\n")
                  .exitCode,
              0);
    // The password's salt differs from run to run; everything else must not.
    EXPECT_EQ(everyRowBut(again.filePath(QStringLiteral("xs.mdb")), schema::table::users),
              everyRowBut(demoFile(defaultSchool), schema::table::users));
}

} // namespace
