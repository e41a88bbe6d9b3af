#pragma once

#include <QString>

#include <optional>

// The school's table xuexiao: its one row of the school's name and the receipt's title line.
namespace school::store {

// How a receipt goes on paper: the office's stub (存根) and the payer's copy (交款人联) on one A4
// sheet with a line to cut them apart, or the payer's copy alone on an A5 sheet.
enum class ReceiptPaper { TwoOnA4, OneOnA5 };

struct Info
{
    QString name;
    // The receipt's title line as the office set it; empty for the one made of the school's name.
    QString receiptTitle;
    ReceiptPaper receiptPaper = ReceiptPaper::TwoOnA4;
};

// What the database keeps: nothing when it has no school table (a file the program could not upgrade),
// an empty row when the table has none yet.
struct Kept
{
    // The table as this version makes it, so that it can be written.
    bool hasTable = false;
    std::optional<Info> row;
};
Kept read();

// The table's one row becomes info, whatever rows it held. False, with the rows as before, when the
// engine refused a statement.
bool replace(const Info &info);

} // namespace school::store
