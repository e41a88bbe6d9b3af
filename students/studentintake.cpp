#include "students/studentintake.h"

#include "classes/classstore.h"
#include "platform/dates.h"

#include <QHash>

namespace students::intake {

namespace {

struct FieldRule
{
    const char *caption;
    std::initializer_list<const char *> otherNames;
    int limit; // characters; 0 for none
    bool required;
};

// Registration's captions and entry limits.
const FieldRule rules[fieldCount] = {
    {"学号", {"学生编号", "学籍号"}, 5, true},
    {"姓名", {"学生姓名"}, 8, true},
    {"性别", {}, 0, true},
    {"班级", {"班级名称"}, 0, true},
    {"出生年月", {"出生日期", "生日"}, 0, true},
    {"家庭住址", {"住址", "地址", "家庭地址"}, 30, false},
    {"邮政编码", {"邮编"}, 6, false},
    {"联系电话", {"电话", "手机", "电话号码"}, 12, false},
    {"入学时间", {"入学日期"}, 0, true},
    {"备注", {}, 0, false},
};

QString bare(QString text)
{
    text = text.trimmed();
    while (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

QString caption(int field)
{
    return QString::fromUtf8(rules[field].caption);
}

sheet::Table templateTable()
{
    const char *const example[fieldCount] = {"24001",     "张三",   "男",          "计算机1班",  "2008-03-01",
                                             "幸福路1号", "100000", "13800000000", "2024-09-01", "无"};
    sheet::Table table;
    table.name = QStringLiteral("学生");
    std::vector<sheet::Cell> row;
    for (int field = 0; field < fieldCount; ++field) {
        table.columns.push_back({caption(field), field == Address || field == Remark ? 24.0 : 12.0});
        // Every cell as text, so that a number's leading zeros stay as the office types them.
        row.push_back(sheet::textCell(QString::fromUtf8(example[field])));
    }
    table.rows.push_back(row);
    return table;
}

Header readHeader(const sheetread::Row &captions)
{
    Header header;
    header.columnOf.fill(-1);
    QHash<QString, int> fieldOf;
    for (int field = 0; field < fieldCount; ++field) {
        fieldOf.insert(caption(field), field);
        for (const char *other : rules[field].otherNames)
            fieldOf.insert(QString::fromUtf8(other), field);
    }
    for (int column = 0; column < captions.size(); ++column) {
        const QString name = bare(captions[column].text);
        const auto found = fieldOf.constFind(name);
        if (found != fieldOf.constEnd() && header.columnOf[size_t(*found)] < 0)
            header.columnOf[size_t(*found)] = column;
        else if (!name.isEmpty())
            header.unknown << name;
    }
    for (int field = 0; field < fieldCount; ++field)
        if (rules[field].required && header.columnOf[size_t(field)] < 0)
            header.missing << caption(field);
    return header;
}

std::vector<CheckedRow> checkRows(const sheetread::Sheet &sheet, const Header &header)
{
    std::vector<CheckedRow> checked;
    QHash<QString, int> firstRowOf;
    for (int index = 1; index < sheet.rows.size(); ++index) {
        const sheetread::Row &cells = sheet.rows[index];
        CheckedRow row;
        row.sheetRow = index + 1;
        for (int field = 0; field < fieldCount; ++field) {
            const int column = header.columnOf[size_t(field)];
            const sheetread::Cell cell = column >= 0 ? cells.value(column) : sheetread::Cell();
            // Registration stores number, name, sex and class without outer blanks, the rest as typed.
            row.texts << (field <= ClassName ? cell.text.trimmed() : cell.text);
            if (cell.digitsLost)
                row.faults << QStringLiteral("%1超过 15 位数字，已被电子表格改动").arg(caption(field));
        }
        const auto text = [&](int field) { return row.texts[field]; };
        for (int field = 0; field < fieldCount; ++field) {
            const FieldRule &rule = rules[field];
            if (rule.required && text(field).trimmed().isEmpty())
                row.faults << QStringLiteral("%1为空").arg(caption(field));
            else if (rule.limit > 0 && text(field).size() > rule.limit)
                row.faults << QStringLiteral("%1超过 %2 个字").arg(caption(field)).arg(rule.limit);
        }
        if (!text(Sex).isEmpty() && text(Sex) != QStringLiteral("男") && text(Sex) != QStringLiteral("女"))
            row.faults << QStringLiteral("性别应为“男”或“女”");
        if (!text(ClassName).isEmpty() && !classes::store::classExists(text(ClassName)))
            row.faults << QStringLiteral("没有“%1”这个班级").arg(text(ClassName));
        std::optional<QDate> born;
        std::optional<QDate> enrolled;
        for (const auto &[field, date] : {std::pair{int(Born), &born}, std::pair{int(Enrolled), &enrolled}}) {
            if (text(field).trimmed().isEmpty())
                continue;
            *date = dates::fromText(text(field).trimmed());
            if (!*date)
                row.faults << QStringLiteral("%1不是 1900—2099 年间的日期").arg(caption(field));
        }
        const QString number = text(Number);
        if (!number.isEmpty()) {
            const auto earlier = firstRowOf.constFind(number);
            if (earlier != firstRowOf.constEnd())
                row.faults << QStringLiteral("学号与第 %1 行重复").arg(*earlier);
            else
                firstRowOf.insert(number, row.sheetRow);
            if (store::studentExists(number))
                row.faults << QStringLiteral("学号已存在");
        }
        if (row.faults.isEmpty())
            row.record = {text(Number),  text(Name),     text(Sex),   text(ClassName), *born,
                          text(Address), text(Postcode), text(Phone), *enrolled,       text(Remark)};
        checked.push_back(std::move(row));
    }
    return checked;
}

} // namespace students::intake
