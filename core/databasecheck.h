#pragma once

#include <QString>

namespace db {
class DatabaseUnavailable;
}

// Whether xs.mdb in the program's directory can be worked with, and in plain words why not.
namespace databasecheck {

struct Result
{
    bool usable = false;
    QString reason; // empty when usable
};

// The file is there, is a database, and holds the nine tables with their columns in order.
// Creates and changes nothing.
Result check();

// The operator's message for a database that cannot be reached: the file's path and the cause.
QString describe(const db::DatabaseUnavailable &failure);

} // namespace databasecheck
