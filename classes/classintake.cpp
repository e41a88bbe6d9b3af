/*
 * Supplies what is particular to classes when a sheet is imported: the field rules, a sample row,
 * the checks and the storing. checkRows turns each data row into a CheckedRow with its faults, and
 * store turns the rows it is given into ClassRows for one call of importClasses. The Field enum
 * indexes the rules, the checked texts and the stored record alike, so its order, that of the
 * rules and that of the table's columns must change together.
 */
#include "classes/classintake.h"

#include "classes/classstore.h"

namespace classes::intake {

namespace {

using ::intake::FieldRule;

// Class setup's captions and entry limits; it stores every text as typed, blanks included, and
// requires all but the remark.
const FieldRule rules[fieldCount] = {
    {"年级", {}, 16, true, false},
    {"班级", {"班级名称", "班名"}, 20, true, false},
    {"教室", {}, 5, true, false},
    {"年制", {"学制"}, 8, true, false},
    {"专业", {"专业名称"}, 16, true, false},
    {"班主任", {"班主任姓名"}, 8, true, false},
    {"备注", {}, 0, false, false},
};

} // namespace

ClassIntake::ClassIntake()
    : IntakeKind({QStringLiteral("导入班级"), QStringLiteral("个班级"), QStringLiteral("班级")}, rules,
                 {QStringLiteral("2024级"), QStringLiteral("计算机1班"), QStringLiteral("A101"),
                  QStringLiteral("3"), QStringLiteral("计算机应用"), QStringLiteral("王老师"),
                  QStringLiteral("无")})
{
}

std::vector<::intake::CheckedRow> ClassIntake::checkRows(const sheetread::Sheet &sheet,
                                                         const ::intake::Header &header) const
{
    std::vector<::intake::CheckedRow> checked;
    ::intake::FirstRows names;
    // Row 0 is the header, so the data start at 1. Sheet rows count from 1, hence index + 1:
    // rows[1] is reported as row 2.
    for (int index = 1; index < sheet.rows.size(); ++index) {
        ::intake::CheckedRow row = ::intake::readRow(sheet.rows[index], index + 1, header, rules);
        // Class setup compares the name without its outer blanks, and stores it as typed.
        if (const QString name = row.texts[Name].trimmed(); !name.isEmpty()) {
            // Zero means no earlier row has the name. The two tests are independent, so a name
            // both repeated in the sheet and already stored gets two faults.
            if (const int earlier = names.earlier(name, row.sheetRow))
                row.faults << QStringLiteral("班级与第 %1 行重复").arg(earlier);
            if (store::classExists(name))
                row.faults << QStringLiteral("班级已存在");
        }
        checked.push_back(std::move(row));
    }
    return checked;
}

IntakeKind::Stored ClassIntake::store(const std::vector<const ::intake::CheckedRow *> &rows,
                                      const QString &file, const batches::Progress &progress) const
{
    std::vector<store::ClassRow> records;
    records.reserve(rows.size());
    for (const ::intake::CheckedRow *row : rows) {
        store::ClassRow record;
        for (int field = 0; field < fieldCount; ++field)
            record[size_t(field)] = row->texts[field];
        // As class setup saves a class whose remark was left empty.
        if (record[Remark].isEmpty())
            record[Remark] = QStringLiteral("无");
        records.push_back(record);
    }
    Stored stored;
    // The address of stored.taken goes down through importClasses to the batch import, so the
    // caller receives it together with the outcome.
    stored.outcome = store::importClasses(records, file, progress, &stored.taken);
    return stored;
}

QString ClassIntake::takenText(const QString &key) const
{
    return QStringLiteral(
               "班级 %1 刚刚已被设置（可能是另一个工作台），没有导入任何班级。请重新选择文件检查。")
        .arg(key);
}

} // namespace classes::intake
