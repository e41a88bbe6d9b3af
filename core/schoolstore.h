#pragma once

#include <QString>

#include <optional>

// The school's table xuexiao: its one row of the school's name and the receipt's title line.
namespace school::store {

struct Info
{
    QString name;
    // The receipt's title line as the office set it; empty for the one made of the school's name.
    QString receiptTitle;
};

// What the database keeps: nothing when it has no school table (a file the program could not upgrade),
// an empty row when the table has none yet.
struct Kept
{
    bool hasTable = false;
    std::optional<Info> row;
};
Kept read();

// The table's one row becomes info, whatever rows it held. False, with the rows as before, when the
// engine refused a statement.
bool replace(const Info &info);

} // namespace school::store
