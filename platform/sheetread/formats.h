#pragma once

#include "platform/sheetread/sheetreader.h"

// What the three readers share: the readers of one format each, and the rules every cell and row of
// every format passes through, so that the same sheet reads alike whichever format it was saved in.
namespace sheetread::detail {

Read readXlsx(const QString &path, const QString &sheetName);
Read readXls(const QString &path, const QString &sheetName);

// Why the cell of the sheet's row may not be read (too long, or holding a control character that no
// typed entry has); empty when it may.
QString cellFault(const QString &text, int rowNumber);

// Gathers a sheet's rows as read: without their trailing empty cells, rows of nothing left out, and
// no more text in all than maxSheetText (one shared string may stand in every cell of a sheet).
class Rows
{
public:
    explicit Rows(Sheet &sheet) : sheet_(sheet) {}
    // False, and the row left out, once the sheet's text would pass the limit.
    bool append(Row row);

private:
    Sheet &sheet_;
    qint64 length_ = 0;
};

QString tooMuchText();

// A read that did not happen, for the reason given.
Read refused(const QString &reason);
Read refused(const char *reason);

inline const char *const passwordProtected = "工作簿有密码保护：请在 Excel 或 WPS 中取消密码后再导入。";
inline const char *const notASpreadsheet = "不是电子表格（.xlsx、.xls 或 .csv），无法读取。";
inline const char *const damaged = "工作簿已损坏，无法读取。";

} // namespace sheetread::detail
