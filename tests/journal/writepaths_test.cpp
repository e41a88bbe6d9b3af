// Every write path of the stores leaves exactly one journal line, of its action, with the old and new
// values of every row it touched: one table of cases over one small school.
#include "classes/classstore.h"
#include "core/importbatches.h"
#include "core/module1.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/schoolstore.h"
#include "core/userstore.h"
#include "courses/planstore.h"
#include "journal/journal.h"
#include "journal/journalstore.h"
#include "payments/paymentstore.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "scores/scorestore.h"
#include "shell/maintenancescreen.h"
#include "students/studentstore.h"
#include "tests/support/testdatabase.h"
#include "tuition/tuitionstore.h"

#include <functional>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The two terms differ in one character: 年度 for fees, payments and receipts, 年级 for plans and
// scores. Mixing them up makes a case look for rows the school does not hold.
const QString feeTerm = u8("2024---2025年度第一学期");
const QString courseTerm = u8("2024---2025年级第一学期");
// Both keys name the cohort of the seeded class and differ only in the term. They copy the
// constants above, which must therefore be defined first: initialisation within one file runs from
// top to bottom.
const CohortSemester feeKey{u8("2024"), u8("汽修"), u8("3年"), feeTerm};
const CohortSemester planKey{u8("2024"), u8("汽修"), u8("3年"), courseTerm};

// Everything except number, name and address is fixed to what SetUp stores for its two students. A
// case that changes a student therefore journals only the columns it passes differently; altering
// a constant here would add columns to those lines.
students::store::StudentRow student(const char *number, const char *name, const char *address = "")
{
    return {u8(number),  u8(name),   u8("男"),   u8("汽修1班"),     QDate(2008, 1, 2),
            u8(address), QVariant(), QVariant(), QDate(2024, 9, 1), QVariant()};
}

// A row of the journal's changes as the cases write it: the table, the key, then each column the
// line names, in the table's order, as old>new with - for none.
QString shown(const journal::RowChange &row)
{
    QStringList columns;
    // Changes read back from a one-row or many-row line come in the JSON's key order. Walking the
    // table's own column order instead gives the cases a stable, readable sequence.
    QStringList order = schema::find(row.table).columnNames();
    // A column the schema does not know is added at the end, so that an unexpected name in the
    // journal shows up in the comparison and is not silently dropped.
    for (const journal::ColumnChange &column : row.columns)
        if (!order.contains(column.column))
            order << column.column;
    for (const QString &name : order)
        for (const journal::ColumnChange &column : row.columns)
            if (column.column == name)
                columns << name + QLatin1Char('=') + column.before.value_or(QStringLiteral("-")) +
                               QLatin1Char('>') + column.after.value_or(QStringLiteral("-"));
    // trimmed() removes the space after the colon when a row names no column. An empty key stays
    // visible as the gap before the colon, as in "xuexiao :".
    return (row.table + QLatin1Char(' ') + row.key + QStringLiteral(": ") +
            columns.join(QStringLiteral(", ")))
        .trimmed();
}

// One call to a store and the single journal line it must leave. The write is kept as a function
// because the cases are built before any test has set up its database; it runs only inside the
// test body.
struct WriteCase
{
    const char *name;
    // Returns true when the store reports the expected outcome, whatever type the store answers
    // with.
    std::function<bool()> write;
    // 动作, 表名, 主键, 学号 of the one line.
    std::array<const char *, 4> line;
    // The expected rows in the form shown() gives them, in the order in which the line must hold
    // them.
    std::vector<const char *> rows;

    friend void PrintTo(const WriteCase &c, std::ostream *os) { *os << c.name; }
};

// One class of two students with a payment, its receipt, a plan and a score, kept by 王会计.
class SmallJournaledSchool : public TestDatabase
{
protected:
    // The base class comes first, as the inserts below need its database. The rows go in directly
    // and not through the stores, so the journal is still empty when a case starts and its line
    // gets number 1.
    void SetUp() override
    {
        TestDatabase::SetUp();
        // The cost of PBKDF2 grows with its iteration count, so a low one keeps the cases that
        // protect a password quick.
        password::setIterations(1000);
        // The journal takes its operator and time from these two. The fixed date also appears as
        // the 作废 date of receipts that a deletion voids.
        Module1::curuser = u8("王会计");
        Clock::setFixed(QDateTime(QDate(2024, 10, 8), QTime(9, 15)));
        insert(u8("class"),
               {u8("2024"), u8("汽修1班"), u8("A101"), u8("3年"), u8("汽修"), u8("李老师"), u8("无")});
        // Both students are in the one class, but only 10001 gets a payment, a receipt and a
        // score. Deleting or renumbering 10001 thus touches several tables, while 10002 is free
        // for a first payment, receipt and score.
        for (const auto &[number, name] : {std::pair{"10001", "张三"}, std::pair{"10002", "李四"}})
            insert(u8("xj"), {u8(number), u8(name), u8("男"), u8("汽修1班"), u8("2008-01-02"), u8(""), u8(""),
                              u8(""), u8("2024-09-01"), u8("")});
        insert(u8("xuefei"), {u8("2024"), u8("汽修"), u8("3年"), feeTerm, 2000});
        // Paid 1500 and owing 500 add up to the fee of 2000 set above.
        insert(u8("jf"), {u8("10001"), feeTerm, 1500, 500, u8("2024-09-02"), u8("张老师")});
        // The last column, 作废, is null: the receipt is valid until a deletion dates it. Its number
        // 7 is what makes the next new receipt number 8.
        insert(u8("shouju"), {7, u8("10001"), feeTerm, u8("2024-09-02"), QVariant()});
        insert(u8("allkecheng"), {u8("语文"), u8("新语文")});
        insert(u8("classkecheng"), {u8("2024"), u8("汽修"), u8("3年"), courseTerm, u8("语文")});
        insert(u8("kaoshileixing"), {u8("期中")});
        insert(u8("cj"), {u8("10001"), courseTerm, u8("期中"), u8("语文"), 75});
        // The password is stored in clear on purpose: protect_password needs a user whose password
        // has not been converted yet.
        insert(u8("use"), {u8("王会计"), u8("clear"), u8("y"), u8(""), u8(""), u8(""), u8(""), u8("")});
    }
    void TearDown() override
    {
        // The fixed time is shared by the whole process and would otherwise reach the tests that
        // run next.
        Clock::reset();
        TestDatabase::TearDown();
    }
};

// The parameter is added here and not in the school itself, so that the plain history test at the
// end can use the same school.
class JournalWritePaths : public SmallJournaledSchool, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(JournalWritePaths, LeaveOneLineWithTheOldAndNewValues)
{
    const WriteCase &c = GetParam();
    useDatabase();
    // Stops the case at once if the store refused; without a write there would be no line to
    // compare.
    ASSERT_TRUE(c.write());
    const Rows lines =
        rows(db::Query("select 序号, 时间, 操作员, 动作, 表名, 主键, 学号, 变化 from caozuojilu"));
    // Exactly one line, however many rows and tables the write touched. This also guards the
    // access to the first line below, and is why the query needs no order.
    ASSERT_EQ(lines.size(), 1);
    const QStringList &line = lines.front();
    EXPECT_EQ(line.mid(0, 3), (QStringList{u8("1"), u8("2024-10-08 09:15:00"), u8("王会计")}));
    // The four fields after number, time and operator: action, table, key and student. The student
    // is empty where the line belongs to no single one.
    EXPECT_EQ(line.mid(3, 4), (QStringList{u8(c.line[0]), u8(c.line[1]), u8(c.line[2]), u8(c.line[3])}));
    // Table and key come from the line's own columns, because a one-row change leaves them out of
    // its JSON.
    const auto changes = journal::parseChanges(line[7], line[4], line[5]);
    ASSERT_TRUE(changes) << line[7].toStdString();
    QStringList written;
    for (const journal::RowChange &row : *changes)
        written << shown(row);
    QStringList expected;
    for (const char *row : c.rows)
        expected << u8(row);
    // The lists are compared in order, so the sequence in which a store records its rows is part
    // of the expectation. Deleting a student, for example, gives the student, the voided receipt,
    // the payment and the score.
    EXPECT_EQ(written, expected);
    // No stored form of a password, ever.
    EXPECT_FALSE(line[7].contains(QLatin1String("pbkdf2"))) << line[7].toStdString();
    // The line must also pass the check of the whole journal, not just read correctly.
    EXPECT_TRUE(journal::verify(db::Database::shared()).sound());
}

// Reads the stored types afresh on each call, so a case works on what SetUp inserted. change() and
// remove() address rows by position, which needs the rows loaded; position 0 is 期中, the only type.
maintenance::StoredRows examTypes()
{
    maintenance::StoredRows types(u8("kaoshileixing"), u8("类型"));
    types.reload();
    return types;
}

// The same for the courses, identified by 课程名称. Position 0 is 语文, the only course seeded.
maintenance::StoredRows catalogue()
{
    maintenance::StoredRows courses(u8("allkecheng"), u8("课程名称"));
    courses.reload();
    return courses;
}

// In the expected rows an addition has "-" on the left of every ">", a deletion has it on the
// right, and a change lists only the columns that differ. A column empty on both sides of an
// addition or deletion is still listed, as "->-".
INSTANTIATE_TEST_SUITE_P(
    Stores, JournalWritePaths,
    ::testing::Values(
        WriteCase{"register",
                  [] { return students::store::addNewStudent(student("10003", "王五")) == Saved::Written; },
                  {"登记学生", "xj", "10003", "10003"},
                  {"xj 10003: 学号=->10003, 姓名=->王五, 性别=->男, 班级=->汽修1班, 出生年月=->2008-01-02, "
                   "家庭住址=->-, 邮政编码=->-, 联系电话=->-, 入学时间=->2024-09-01, 备注=->-"}},
        WriteCase{"change",
                  [] {
                      // The address is the one value that differs from the stored row, so the line
                      // names a single column although the whole row is passed in.
                      return students::store::changeStudent(
                                 u8("10002"), student("10002", "李四", "东街1号")) == Saved::Written;
                  },
                  {"修改学生", "xj", "10002", "10002"},
                  {"xj 10002: 家庭住址=->东街1号"}},
        // The number followed by the payment, its receipt and the score: one line, under the new number.
        WriteCase{"change_number",
                  [] {
                      // The old number finds the student and the row carries the new one. The
                      // score and the payment have the number in their keys, so they are journaled
                      // under 10009; the receipt keeps its key 7 and changes only its 学号 column.
                      return students::store::changeStudent(u8("10001"), student("10009", "张三")) ==
                             Saved::Written;
                  },
                  {"修改学生", "xj", "10009", "10009"},
                  {"xj 10009: 学号=10001>10009",
                   "cj 10009|2024---2025年级第一学期|期中|语文: 学号=10001>10009",
                   "jf 10009|2024---2025年度第一学期: 学号=10001>10009", "shouju 7: 学号=10001>10009"}},
        WriteCase{
            "delete_student",
            [] { return students::store::deleteStudent(u8("10001")); },
            {"删除学生", "xj", "10001", "10001"},
            {"xj 10001: 学号=10001>-, 姓名=张三>-, 性别=男>-, 班级=汽修1班>-, 出生年月=2008-01-02>-, "
             "家庭住址=->-, 邮政编码=->-, 联系电话=->-, 入学时间=2024-09-01>-, 备注=->-",
             "shouju 7: 作废=->2024-10-08",
             "jf 10001|2024---2025年度第一学期: 学号=10001>-, 学期=2024---2025年度第一学期>-, 交费=1500>-, "
             "欠费=500>-, 日期=2024-09-02>-, 操作员=张老师>-",
             "cj 10001|2024---2025年级第一学期|期中|语文: 学号=10001>-, 学期=2024---2025年级第一学期>-, "
             "类型=期中>-, 课程名称=语文>-, 分数=75>-"}},
        WriteCase{"import",
                  [] {
                      QString taken;
                      // Two students make one line. Its key is the first one's number, 10004, but
                      // its 学号 stays empty, as the line belongs to both.
                      return students::store::importStudents(
                                 {student("10004", "赵六"), student("10005", "钱七")}, u8("新生.xlsx"), {},
                                 &taken) == batches::Outcome::Written;
                  },
                  {"导入", "xj", "10004", ""},
                  {"xj 10004: 学号=->10004, 姓名=->赵六, 性别=->男, 班级=->汽修1班, 出生年月=->2008-01-02, "
                   "家庭住址=->-, 邮政编码=->-, 联系电话=->-, 入学时间=->2024-09-01, 备注=->-",
                   "xj 10005: 学号=->10005, 姓名=->钱七, 性别=->男, 班级=->汽修1班, 出生年月=->2008-01-02, "
                   "家庭住址=->-, 邮政编码=->-, 联系电话=->-, 入学时间=->2024-09-01, 备注=->-"}},
        WriteCase{"add_class",
                  [] {
                      // The fields follow the table's columns: 年级, 班级, 教室, 年制, 专业, 班主任, 备注. Only
                      // the name, 数控1班, serves as the key.
                      return classes::store::addNewClass({u8("2024"), u8("数控1班"), u8("B2"), u8("3年"),
                                                          u8("数控"), u8("周老师"), u8("无")}) ==
                             Saved::Written;
                  },
                  {"添加班级", "class", "数控1班", ""},
                  {"class 数控1班: 年级=->2024, 班级=->数控1班, 教室=->B2, 年制=->3年, 专业=->数控, "
                   "班主任=->周老师, "
                   "备注=->无"}},
        // A class renamed takes its students along.
        WriteCase{"rename_class",
                  [] {
                      // Only the name differs, so the class row shows one column. Each student's
                      // 班级 must follow, or the two would point to a class that no longer exists;
                      // the line itself is filed under the new name.
                      return classes::store::replaceClass(
                                 u8("汽修1班"), {u8("2024"), u8("汽修一班"), u8("A101"), u8("3年"),
                                                 u8("汽修"), u8("李老师"), u8("无")}) == Saved::Written;
                  },
                  {"修改班级", "class", "汽修一班", ""},
                  {"class 汽修一班: 班级=汽修1班>汽修一班", "xj 10001: 班级=汽修1班>汽修一班",
                   "xj 10002: 班级=汽修1班>汽修一班"}},
        WriteCase{
            "delete_class",
            [] { return classes::store::deleteClass(u8("汽修1班")); },
            {"删除班级", "class", "汽修1班", ""},
            {"shouju 7: 作废=->2024-10-08",
             "jf 10001|2024---2025年度第一学期: 学号=10001>-, 学期=2024---2025年度第一学期>-, 交费=1500>-, "
             "欠费=500>-, 日期=2024-09-02>-, 操作员=张老师>-",
             "cj 10001|2024---2025年级第一学期|期中|语文: 学号=10001>-, 学期=2024---2025年级第一学期>-, "
             "类型=期中>-, 课程名称=语文>-, 分数=75>-",
             "xj 10001: 学号=10001>-, 姓名=张三>-, 性别=男>-, 班级=汽修1班>-, 出生年月=2008-01-02>-, "
             "家庭住址=->-, 邮政编码=->-, 联系电话=->-, 入学时间=2024-09-01>-, 备注=->-",
             "xj 10002: 学号=10002>-, 姓名=李四>-, 性别=男>-, 班级=汽修1班>-, 出生年月=2008-01-02>-, "
             "家庭住址=->-, 邮政编码=->-, 联系电话=->-, 入学时间=2024-09-01>-, 备注=->-",
             "class 汽修1班: 年级=2024>-, 班级=汽修1班>-, 教室=A101>-, 年制=3年>-, 专业=汽修>-, "
             "班主任=李老师>-, "
             "备注=无>-"}},
        WriteCase{
            "replace_tuition",
            [] {
                // Raising the fee from 2000 to 2500 with Payments::Delete also removes the
                // cohort's payment for that term and voids its receipt, all within the same line.
                // The receipt row itself stays and only gets its 作废 date.
                return tuition::replaceSetting({feeKey, 2500}, tuition::Payments::Delete) == Saved::Written;
            },
            {"学费设置", "xuefei", "2024|汽修|3年|2024---2025年度第一学期", ""},
            {"xuefei 2024|汽修|3年|2024---2025年度第一学期: 学费=2000>2500", "shouju 7: 作废=->2024-10-08",
             "jf 10001|2024---2025年度第一学期: 学号=10001>-, 学期=2024---2025年度第一学期>-, 交费=1500>-, "
             "欠费=500>-, 日期=2024-09-02>-, 操作员=张老师>-"}},
        WriteCase{"delete_tuition",
                  [] { return tuition::deleteSetting(feeKey); },
                  {"删除学费设置", "xuefei", "2024|汽修|3年|2024---2025年度第一学期", ""},
                  {"xuefei 2024|汽修|3年|2024---2025年度第一学期: 年级=2024>-, 专业=汽修>-, 年制=3年>-, "
                   "学期=2024---2025年度第一学期>-, 学费=2000>-"}},
        WriteCase{
            "pay",
            [] {
                // 1800 paid and 200 owed make up the fee of 2000. The key joins number and term,
                // the pair that identifies a payment.
                return payments::store::appendNewPayment({u8("10002"), feeTerm, 1800, 200, QDate(2024, 10, 8),
                                                          u8("王会计")}) == Saved::Written;
            },
            {"交费", "jf", "10002|2024---2025年度第一学期", "10002"},
            {"jf 10002|2024---2025年度第一学期: 学号=->10002, 学期=->2024---2025年度第一学期, 交费=->1800, "
             "欠费=->200, 日期=->2024-10-08, 操作员=->王会计"}},
        WriteCase{"correct_paid",
                  [] {
                      // Only the named column is written: 欠费 stays at 500 after the paid amount
                      // becomes 2000, so the line must not list it.
                      return payments::store::correct(u8("10001"), feeTerm, payments::store::Column::Paid,
                                                      2000.0);
                  },
                  {"修改交费", "jf", "10001|2024---2025年度第一学期", "10001"},
                  {"jf 10001|2024---2025年度第一学期: 交费=1500>2000"}},
        // The operator cell typed over: the line still names the operator logged in.
        WriteCase{"correct_operator",
                  [] {
                      return payments::store::correct(u8("10001"), feeTerm, payments::store::Column::Operator,
                                                      u8("别人"));
                  },
                  {"修改交费", "jf", "10001|2024---2025年度第一学期", "10001"},
                  {"jf 10001|2024---2025年度第一学期: 操作员=张老师>别人"}},
        WriteCase{"correct_date",
                  [] {
                      // The new value is a QDate and the stored one a text; the line shows both in
                      // the same year-month-day form.
                      return payments::store::correct(u8("10001"), feeTerm, payments::store::Column::Date,
                                                      QDate(2007, 11, 22));
                  },
                  {"修改交费", "jf", "10001|2024---2025年度第一学期", "10001"},
                  {"jf 10001|2024---2025年度第一学期: 日期=2024-09-02>2007-11-22"}},
        WriteCase{"receipt",
                  [] {
                      // A payment stored without the program, so that the receipt is the one line.
                      Module1::runsql(
                          db::Query(QStringLiteral("insert into jf values (?, ?, ?, ?, ?, ?)"),
                                    {u8("10002"), feeTerm, 2000, 0, u8("2024-10-08"), u8("王会计")}));
                      // Student 10002 has no receipt yet, so a new one is issued and journaled.
                      const auto receipt =
                          payments::store::receiptFor(u8("10002"), feeTerm, QDate(2024, 10, 8));
                      // The number is 8 because 7 is taken, and reprint must be false for a first
                      // issue. The receipt is tested first, so an empty result fails the case
                      // without being read.
                      return receipt && receipt->number == 8 && !receipt->reprint;
                  },
                  {"打印收据", "shouju", "8", "10002"},
                  {"shouju 8: 收据号=->8, 学号=->10002, 学期=->2024---2025年度第一学期, 日期=->2024-10-08, "
                   "作废=->-"}},
        WriteCase{
            "replace_plan",
            [] {
                // The new plan holds 数学 alone, so 语文 leaves it, and Scores::Delete takes the
                // stored 语文 score along. The line lists the removed course, then the added one,
                // then the score.
                return courses::replacePlan({planKey, {u8("数学")}}, courses::Scores::Delete) ==
                       Saved::Written;
            },
            {"课程设置", "classkecheng", "2024|汽修|3年|2024---2025年级第一学期", ""},
            {"classkecheng 2024|汽修|3年|2024---2025年级第一学期|语文: 年级=2024>-, 专业=汽修>-, 年制=3年>-, "
             "学期=2024---2025年级第一学期>-, 课程名称=语文>-",
             "classkecheng 2024|汽修|3年|2024---2025年级第一学期|数学: 年级=->2024, 专业=->汽修, 年制=->3年, "
             "学期=->2024---2025年级第一学期, 课程名称=->数学",
             "cj 10001|2024---2025年级第一学期|期中|语文: 学号=10001>-, 学期=2024---2025年级第一学期>-, "
             "类型=期中>-, 课程名称=语文>-, 分数=75>-"}},
        WriteCase{
            "enter_scores",
            [] {
                // The line's key stops at the exam, since one entry may hold several courses; the
                // row's key goes on to the course 语文. The two keys differ, so this row is stored
                // with its own table and key even though it is alone.
                return scores::saveScores({u8("10002"), courseTerm, u8("期中"), {{u8("语文"), 80.5}}}) ==
                       Saved::Written;
            },
            {"成绩录入", "cj", "10002|2024---2025年级第一学期|期中", "10002"},
            {"cj 10002|2024---2025年级第一学期|期中|语文: 学号=->10002, 学期=->2024---2025年级第一学期, "
             "类型=->期中, 课程名称=->语文, 分数=->80.5"}},
        WriteCase{"add_exam_type",
                  [] { return examTypes().addNew({u8("期末")}) == Saved::Written; },
                  {"添加考试类型", "kaoshileixing", "期末", ""},
                  {"kaoshileixing 期末: 类型=->期末"}},
        WriteCase{"rename_exam_type",
                  [] { return examTypes().change(0, {u8("期中考试")}); },
                  {"修改考试类型", "kaoshileixing", "期中考试", ""},
                  {"kaoshileixing 期中考试: 类型=期中>期中考试"}},
        WriteCase{"delete_exam_type",
                  [] { return examTypes().remove(0); },
                  {"删除考试类型", "kaoshileixing", "期中", ""},
                  {"kaoshileixing 期中: 类型=期中>-"}},
        WriteCase{"add_course",
                  [] {
                      return catalogue().addNew({u8("数学"), u8("高等数学")}) == Saved::Written;
                  },
                  {"添加课程", "allkecheng", "数学", ""},
                  {"allkecheng 数学: 课程名称=->数学, 教材=->高等数学"}},
        WriteCase{"change_course",
                  [] {
                      // The name is passed unchanged, so the key remains 语文 and only the textbook
                      // is listed.
                      return catalogue().change(0, {u8("语文"), u8("大学语文")});
                  },
                  {"修改课程", "allkecheng", "语文", ""},
                  {"allkecheng 语文: 教材=新语文>大学语文"}},
        WriteCase{"delete_course",
                  [] { return catalogue().remove(0); },
                  {"删除课程", "allkecheng", "语文", ""},
                  {"allkecheng 语文: 课程名称=语文>-, 教材=新语文>-"}},
        WriteCase{"add_user",
                  [] {
                      // The granted rights qx2 and qx3 are journaled as y and the others as no
                      // value. For the password the line holds the fixed text 口令已修改, neither the
                      // clear text nor its stored form.
                      return users::store::addNewUser({u8("值班员"), u8("secret"), {u8("qx2"), u8("qx3")}}) ==
                             Saved::Written;
                  },
                  {"添加用户", "use", "值班员", ""},
                  {"use 值班员: username=->值班员, password=->口令已修改, admin=->-, readonly=->-, qx1=->-, "
                   "qx2=->y, qx3=->y, qx4=->-"}},
        // The login's rewrite of a clear password into its protected form.
        WriteCase{"protect_password",
                  [] { return users::store::protectPassword(u8("王会计"), u8("clear")); },
                  {"修改口令", "use", "王会计", ""},
                  {"use 王会计: password=->口令已修改"}},
        WriteCase{"school",
                  [] {
                      // The table has no key, so the line's key is empty. The receipt settings are
                      // left at their defaults: the title has no value, while the paper is still
                      // recorded as A4.
                      return school::store::replace({u8("第一职业学校"), {}});
                  },
                  {"学校信息", "xuexiao", "", ""},
                  {"xuexiao : 学校名称=->第一职业学校, 收据标题=->-, 收据纸张=->A4"}}));

} // namespace

// A disputed payment answered from the history: what the stores wrote — the registration, the
// payment, its correction and a number change — is read back as the student's history, in order,
// under the number the student has now.
TEST_F(SmallJournaledSchool, StudentHistoryShowsWhatTheStoresWrote)
{
    useDatabase();
    // The order of these writes is the order the history must show. Each one is asserted, because
    // a refused write would shift every later entry.
    ASSERT_EQ(students::store::addNewStudent(student("10003", "王五")), Saved::Written);
    ASSERT_EQ(payments::store::appendNewPayment(
                  {u8("10003"), feeTerm, 1500, 500, QDate(2024, 10, 8), u8("王会计")}),
              Saved::Written);
    ASSERT_TRUE(payments::store::correct(u8("10003"), feeTerm, payments::store::Column::Paid, 2000.0));
    // The number changes last, so the three earlier lines were written under 10003 and only this
    // one under 10009.
    ASSERT_EQ(students::store::changeStudent(u8("10003"), student("10009", "王五")), Saved::Written);
    // Another student's payment is not in this history.
    ASSERT_EQ(payments::store::appendNewPayment(
                  {u8("10002"), feeTerm, 1800, 200, QDate(2024, 10, 8), u8("王会计")}),
              Saved::Written);

    // Asked for by the present number alone. To find the first three lines the search has to
    // follow the change from 10009 back to 10003.
    const auto history = journal::store::studentHistory(db::Database::shared(), u8("10009"));
    QStringList actions;
    QStringList numbers;
    for (const journal::store::HistoryLine &entry : history) {
        actions << entry.line.action;
        numbers << entry.number;
    }
    EXPECT_EQ(actions, (QStringList{u8("登记学生"), u8("交费"), u8("修改交费"), u8("修改学生")}));
    // Each entry carries the number the student had when the line was written, not the one asked
    // for.
    EXPECT_EQ(numbers, (QStringList{u8("10003"), u8("10003"), u8("10003"), u8("10009")}));
    // Must hold before the third entry is read below. It also shows that the payment of 10002
    // stayed out.
    ASSERT_EQ(history.size(), 4u);
    // The third entry is the correction. Its own table and key are passed along, as its single row
    // is stored without them.
    const auto correction =
        journal::parseChanges(history[2].line.changes, history[2].line.table, history[2].line.key);
    ASSERT_TRUE(correction);
    ASSERT_EQ(correction->size(), 1u);
    // The key still reads 10003: the later number change adds a line of its own and leaves the
    // text of earlier lines as it was.
    EXPECT_EQ(shown(correction->front()), u8("jf 10003|2024---2025年度第一学期: 交费=1500>2000"));
}
