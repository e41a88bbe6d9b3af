#pragma once

#include "tools/demodata.h"

#include "platform/db/statement.h"

#include <map>
#include <optional>

namespace db {
class Database;
}

// Appends rows through the data layer. Rows are gathered per table and written many to a statement,
// each statement prepared once and reused, so that hundreds of thousands of rows inside one
// transaction go in within seconds. Throws InitError when the engine refuses a row.
class TableInserter : public demo::RowSink
{
public:
    explicit TableInserter(db::Database &database) : database_(database) {}

    void add(const QString &table, const QVariantList &row) override;
    // Writes the rows still gathered; call it before committing.
    void flush();

private:
    struct Pending
    {
        std::optional<db::Statement> fullStatement; // for rowsPerStatement rows, prepared on first use
        QVariantList values;
        int rows = 0;
        // The values of a row: the table's columns now, or fewer in the rows of an older file.
        qsizetype width = 0;
    };

    void write(const QString &table, Pending &pending);
    db::Statement prepared(const QString &table, int rows, qsizetype width);

    db::Database &database_;
    std::map<QString, Pending> pending_;
};
