#pragma once

#include "platform/sheet/sheet.h"
#include "platform/sheetread/sheetreader.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>
#include <vector>

// What an import of a sheet shares, whatever its rows become: the columns found by their captions,
// each row's texts by field with the faults every field can have, a key given twice in the file, the
// template the office fills in and the sheet of faulty rows it corrects.
namespace intake {

struct FieldRule
{
    const char *caption; // as the entry window labels it, without the colon
    std::initializer_list<const char *> otherNames;
    int limit;     // characters; 0 for none
    bool required; // a row without it cannot be stored; a sheet without its column is refused
    bool trimmed;  // the entry window stores it without its outer blanks
};

using Fields = std::span<const FieldRule>;

QString caption(const FieldRule &rule);

struct Header
{
    // The sheet's column of each field; -1 where the sheet has none.
    std::vector<int> columnOf;
    // Captions of the sheet that name no field: read past.
    QStringList unknown;
    // Required fields the sheet has no column for.
    QStringList missing;
};

// The header row: captions with or without their colon, and the other names, in any order.
Header readHeader(const sheetread::Row &captions, Fields fields);

struct CheckedRow
{
    int sheetRow = 0;   // as the spreadsheet numbers it, the header being row 1
    QStringList texts;  // the row's texts by field, trimmed where the entry window trims
    QStringList faults; // empty: the row can be imported

    bool correct() const { return faults.isEmpty(); }
};

// The row's texts and the faults of each field alone: empty though required, longer than its limit,
// a number the spreadsheet had already rounded. A required field of blanks only is empty.
CheckedRow readRow(const sheetread::Row &cells, int sheetRow, const Header &header, Fields fields);

// The rows of a sheet that give one key: the first of them, for the fault of every later one.
class FirstRows
{
public:
    // The sheet row that gave the key before, or 0 when this is the first.
    int earlier(const QString &key, int sheetRow);

private:
    QHash<QString, int> firstRowOf_;
};

// The header with every caption and one example row, every cell text (so that a number's leading
// zeros stay as the office types them).
sheet::Table templateTable(const QString &name, Fields fields, const QStringList &example);

// The faulty rows as the office corrects them: the fields under their captions, then what is wrong
// with each row, so that the file can be read again as it is.
sheet::Table faultTable(const QString &name, Fields fields, const std::vector<CheckedRow> &rows);
inline const QString faultCaption = QStringLiteral("错误原因");

// The faults of a row in one line, as the preview shows them.
QString faultText(const CheckedRow &row);

} // namespace intake
