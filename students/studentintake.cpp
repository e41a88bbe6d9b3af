/*
 * Checks the rows of a student sheet and stores the accepted ones as one import. checkRows
 * collects the faults of each row without changing the database; store turns checked rows into
 * records in the column order of xj and passes them on together. Field indexes the rules, the row
 * texts and the records alike, so all three must keep its order.
 */
#include "students/studentintake.h"

#include "classes/classstore.h"
#include "platform/dates.h"
#include "students/studentstore.h"

namespace students::intake {

namespace {

using ::intake::FieldRule;

// Registration's captions and entry limits; it stores number, name, sex and class without their outer
// blanks, the rest as typed.
const FieldRule rules[fieldCount] = {
    {"学号", {"学生编号", "学籍号"}, 5, true, true},
    {"姓名", {"学生姓名"}, 8, true, true},
    {"性别", {}, 0, true, true},
    {"班级", {"班级名称"}, 0, true, true},
    {"出生年月", {"出生日期", "生日"}, 0, true, false},
    {"家庭住址", {"住址", "地址", "家庭地址"}, 30, false, false},
    {"邮政编码", {"邮编"}, 6, false, false},
    {"联系电话", {"电话", "手机", "电话号码"}, 12, false, false},
    {"入学时间", {"入学日期"}, 0, true, false},
    {"备注", {}, 0, false, false},
};

} // namespace

// The ten texts are an example row, one for each Field entry and in that order.
StudentIntake::StudentIntake()
    : IntakeKind({QStringLiteral("导入学生"), QStringLiteral("名学生"), QStringLiteral("学生")}, rules,
                 {QStringLiteral("24001"), QStringLiteral("张三"), QStringLiteral("男"),
                  QStringLiteral("计算机1班"), QStringLiteral("2008-03-01"), QStringLiteral("幸福路1号"),
                  QStringLiteral("100000"), QStringLiteral("13800000000"), QStringLiteral("2024-09-01"),
                  QStringLiteral("无")})
{
}

// A row can gather several faults, since no test ends the others; rows with faults are returned as
// well, so the result has one entry for each row below the header.
std::vector<::intake::CheckedRow> StudentIntake::checkRows(const sheetread::Sheet &sheet,
                                                           const ::intake::Header &header) const
{
    std::vector<::intake::CheckedRow> checked;
    ::intake::FirstRows numbers;
    // Index 0 is the header. Sheet rows count from 1, so index 1 is reported as row 2.
    for (int index = 1; index < sheet.rows.size(); ++index) {
        ::intake::CheckedRow row = ::intake::readRow(sheet.rows[index], index + 1, header, rules);
        const auto text = [&](int field) { return row.texts[field]; };
        // Empty texts are passed over here and in the tests below, so a blank cell is not also
        // called a wrong value.
        if (!text(Sex).isEmpty() && text(Sex) != QStringLiteral("男") && text(Sex) != QStringLiteral("女"))
            row.faults << QStringLiteral("性别应为“男”或“女”");
        if (!text(ClassName).isEmpty() && !classes::store::classExists(text(ClassName)))
            row.faults << QStringLiteral("没有“%1”这个班级").arg(text(ClassName));
        for (const int field : {Born, Enrolled})
            if (!text(field).trimmed().isEmpty() && !dates::fromText(text(field).trimmed()))
                row.faults
                    << QStringLiteral("%1不是 1900—2099 年间的日期").arg(::intake::caption(rules[field]));
        if (const QString number = text(Number); !number.isEmpty()) {
            // If 24001 stands in rows 2 and 5, only row 5 gets this fault, naming row 2.
            if (const int earlier = numbers.earlier(number, row.sheetRow))
                row.faults << QStringLiteral("学号与第 %1 行重复").arg(earlier);
            // This holds for the moment of the check only; a number registered between check and
            // import comes back through stored.taken instead.
            if (store::studentExists(number))
                row.faults << QStringLiteral("学号已存在");
        }
        checked.push_back(std::move(row));
    }
    return checked;
}

// Expects rows whose Born and Enrolled texts checkRows could read as dates: the result of fromText
// is used here without a further test.
IntakeKind::Stored StudentIntake::store(const std::vector<const ::intake::CheckedRow *> &rows,
                                        const QString &file, const batches::Progress &progress) const
{
    std::vector<store::StudentRow> records;
    records.reserve(rows.size());
    for (const ::intake::CheckedRow *row : rows) {
        store::StudentRow record;
        // Copies every text first; the two date fields are then overwritten with real dates.
        for (int field = 0; field < fieldCount; ++field)
            record[size_t(field)] = row->texts[field];
        // Dates as dates, read as the preview read them.
        for (const int field : {Born, Enrolled})
            record[size_t(field)] = *dates::fromText(row->texts[field].trimmed());
        records.push_back(record);
    }
    // importStudents can put the number that stood in the way into taken, the kind of key
    // takenText words for the operator.
    Stored stored;
    stored.outcome = store::importStudents(records, file, progress, &stored.taken);
    return stored;
}

QString StudentIntake::takenText(const QString &key) const
{
    return QStringLiteral(
               "学号 %1 刚刚已被登记（可能是另一个工作台），没有导入任何学生。请重新选择文件检查。")
        .arg(key);
}

} // namespace students::intake
