#pragma once

#include "platform/sheet/sheet.h"
#include "platform/sheetread/sheetreader.h"
#include "students/studentstore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// A new intake read from a sheet: its columns found by their captions, each row checked as
// registration checks a student, and the correct rows stored together.
namespace students::intake {

// The columns of xj in their order, as the sheet's captions name them.
inline constexpr int fieldCount = 10;
enum Field { Number, Name, Sex, ClassName, Born, Address, Postcode, Phone, Enrolled, Remark };

// The caption registration gives a field, the one the template's header carries.
QString caption(int field);

// The template the office fills in: the header row with every caption and one example row.
sheet::Table templateTable();

struct Header
{
    // The sheet's column of each field; -1 where the sheet has none.
    std::array<int, fieldCount> columnOf{};
    // Captions of the sheet that name no field: read past.
    QStringList unknown;
    // Required fields the sheet has no column for.
    QStringList missing;
};

// The header row: captions with or without their colon, and the usual other names (学生编号,
// 出生日期, 入学日期 …), in any order.
Header readHeader(const sheetread::Row &captions);

struct CheckedRow
{
    int sheetRow = 0;   // as the spreadsheet numbers it, the header being row 1
    QStringList texts;  // the row's texts by field, trimmed as registration trims
    QStringList faults; // empty: the row can be imported
    store::StudentRow record;
};

// Every row below the header, checked against the stored students and classes and against the
// other rows of the sheet.
std::vector<CheckedRow> checkRows(const sheetread::Sheet &sheet, const Header &header);

} // namespace students::intake
