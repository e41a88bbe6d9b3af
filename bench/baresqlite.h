#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// The yardstick: a statement prepared, bound and stepped to its last row on the bare SQLite C API,
// every field read as text, on a connection of its own.
namespace bench {

class BareSqlite
{
public:
    // Writing: the connection is set up as the program's own is (rollback journal, full sync,
    // secure delete), so that the same writes cost the same disk work.
    enum class Mode { ReadOnly, ReadWrite };
    explicit BareSqlite(const QString &file, Mode mode = Mode::ReadOnly);
    ~BareSqlite();
    BareSqlite(const BareSqlite &) = delete;
    BareSqlite &operator=(const BareSqlite &) = delete;

    // How the fields are read: the text pointers only (the engine's floor), or each made into a
    // QString (the least any Qt screen must do with a field it shows).
    enum class Fields { Pointers, QStrings };

    // The number of rows; every field of every row was read.
    int readAll(const QString &statement, const QStringList &values, Fields fields);

    // Steps the statement to its last row, each row handed over as the engine holds it, with its
    // index from 0; the number of rows.
    using Row = std::function<void(sqlite3_stmt *row, int index)>;
    int eachRow(const QString &statement, const QStringList &values, const Row &row);

    // Runs each statement to its last row, every field made into a QString; the rows of them all.
    int replay(const QStringList &statements);
    // The same, the rows of them all kept in the order read, for a view to show.
    using Rows = QList<QStringList>;
    Rows replayInto(const QStringList &statements);

private:
    sqlite3 *connection_ = nullptr;
};

} // namespace bench
