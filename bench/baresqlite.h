#pragma once

#include <QString>
#include <QVariantList>

struct sqlite3;

// The yardstick: a statement prepared, bound and stepped to its last row on the bare SQLite C API,
// every field read as text, on a connection of its own.
namespace bench {

class BareSqlite
{
public:
    explicit BareSqlite(const QString &file);
    ~BareSqlite();
    BareSqlite(const BareSqlite &) = delete;
    BareSqlite &operator=(const BareSqlite &) = delete;

    // How the fields are read: the text pointers only (the engine's floor), or each made into a
    // QString (the least any Qt screen must do with a field it shows).
    enum class Fields { Pointers, QStrings };

    // The number of rows; every field of every row was read.
    int readAll(const QString &statement, const QStringList &values, Fields fields);

private:
    sqlite3 *connection_ = nullptr;
};

} // namespace bench
