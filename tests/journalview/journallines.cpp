/*
 * Builds ready-made journal actions for tests and writes them at a chosen moment. Each function in
 * actions joins an action kind, a table, a row key, a student number and the row changes, sharing
 * helpers for student rows and payment keys so that these agree between actions.
 * JournalSchool::write then fixes the clock and hands one action to journal::record, so an action
 * carries no time of its own.
 */
#include "tests/journalview/journallines.h"

#include "platform/clock.h"
#include "platform/db/database.h"

namespace {

// Names pair with values by position, so this order must match the value list in studentRow, whose
// tenth value, for 备注, is left empty.
const QStringList studentColumns = {u8("学号"),     u8("姓名"),     u8("性别"),     u8("班级"),
                                    u8("出生年月"), u8("家庭住址"), u8("邮政编码"), u8("联系电话"),
                                    u8("入学时间"), u8("备注")};
const QStringList paymentColumns = {u8("学号"), u8("学期"), u8("交费"), u8("欠费"), u8("日期"), u8("操作员")};
const QStringList scoreColumns = {u8("学号"), u8("学期"), u8("类型"), u8("课程名称"), u8("分数")};
const char *const scoreTerm = "2006---2007年级第一学期";

journal::RowChange studentRow(const char *number, const char *name, const char *className)
{
    return journal::added(QStringLiteral("xj"), u8(number), studentColumns,
                          {u8(number),
                           u8(name),
                           u8("男"),
                           u8(className),
                           QDate(1990, 5, 1),
                           u8("某市某路 1 号"),
                           u8("100000"),
                           u8("12345678"),
                           QDate(2006, 9, 1),
                           {}});
}

// Every payment key in this file comes from here, so an entry, a correction and a deletion of the
// same payment carry the same key.
QString paymentKey(const char *number, const char *semester)
{
    return journal::keyText({u8(number), u8(semester)});
}

} // namespace

namespace actions {

journal::Action registration(const char *number, const char *name, const char *className)
{
    return {journal::action::registerStudent,
            QStringLiteral("xj"),
            u8(number),
            u8(number),
            {studentRow(number, name, className)}};
}

journal::Action payment(const char *number, const char *semester, const char *paid, const char *debt)
{
    const QString key = paymentKey(number, semester);
    return {
        journal::action::pay,
        QStringLiteral("jf"),
        key,
        u8(number),
        {journal::added(QStringLiteral("jf"), key, paymentColumns,
                        {u8(number), u8(semester), u8(paid), u8(debt), QDate(2007, 9, 3), u8("cashier")})}};
}

journal::Action correction(const char *number, const char *semester, const char *column, const char *before,
                           const char *after)
{
    const QString key = paymentKey(number, semester);
    return {journal::action::correctPayment,
            QStringLiteral("jf"),
            key,
            u8(number),
            {journal::changed(QStringLiteral("jf"), key, {u8(column)}, {u8(before)}, {u8(after)})}};
}

// Both rows are keyed by the new number, and the old one survives only as the before value of 学号.
// Changing 2006001 to 2006009 keys the payment by 2006009 and its semester.
journal::Action renumbering(const char *before, const char *after)
{
    const char *const semester = "2007---2008年度第一学期";
    return {journal::action::changeStudent,
            QStringLiteral("xj"),
            u8(after),
            u8(after),
            {journal::changed(QStringLiteral("xj"), u8(after), {u8("学号")}, {u8(before)}, {u8(after)}),
             journal::changed(QStringLiteral("jf"), paymentKey(after, semester), {u8("学号")}, {u8(before)},
                              {u8(after)})}};
}

journal::Action scores(const char *number, const char *course, const char *score)
{
    const QString key = journal::keyText({u8(number), u8(scoreTerm), u8("期末"), u8(course)});
    return {journal::action::enterScores,
            QStringLiteral("cj"),
            key,
            u8(number),
            {journal::added(QStringLiteral("cj"), key, scoreColumns,
                            {u8(number), u8(scoreTerm), u8("期末"), u8(course), u8(score)})}};
}

journal::Action studentDeleted(const char *number, const char *name)
{
    journal::RowChange row = studentRow(number, name, "计算机1班");
    // Swapping turns the values of an added row into those of a deleted one. The loop needs the
    // reference, or it would swap copies only.
    for (journal::ColumnChange &column : row.columns)
        std::swap(column.before, column.after);
    return {journal::action::deleteStudent, QStringLiteral("xj"), u8(number), u8(number), {row}};
}

// Puts the class row first, then for each number the student row followed by its payment, so two
// numbers make five rows.
journal::Action classDeleted(const char *className, std::initializer_list<const char *> numbers)
{
    journal::Changes rows = {journal::removed(
        QStringLiteral("class"), u8(className),
        {u8("年级"), u8("班级"), u8("教室"), u8("年制"), u8("专业"), u8("班主任"), u8("备注")},
        {u8("2006级"), u8(className), u8("101"), u8("三年"), u8("计算机"), u8("王老师"), u8("无")})};
    for (const char *number : numbers) {
        journal::RowChange student = studentRow(number, "某某", className);
        for (journal::ColumnChange &column : student.columns)
            std::swap(column.before, column.after);
        rows.push_back(student);
        const QString key = paymentKey(number, "2007---2008年度第一学期");
        rows.push_back(journal::removed(QStringLiteral("jf"), key, paymentColumns,
                                        {u8(number), u8("2007---2008年度第一学期"), u8("2500"), u8("0"),
                                         QDate(2007, 9, 3), u8("cashier")}));
    }
    // The student number stays empty because the action concerns a class and not one student.
    return {journal::action::deleteClass, QStringLiteral("class"), u8(className), QString(), rows};
}

} // namespace actions

void JournalSchool::write(const char *moment, const char *operatorName, const journal::Action &action)
{
    // The clock is set before recording so that the line gets this moment, and it still stands
    // there when write returns.
    Clock::setFixed(QDateTime::fromString(u8(moment), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // A failed ASSERT leaves only write; the calling test goes on unless it checks for a fatal
    // failure itself.
    ASSERT_TRUE(journal::record(db::Database::shared(), u8(operatorName), action)) << moment;
}
