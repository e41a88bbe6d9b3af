#pragma once

#include "platform/db/query.h"
#include "platform/report/rows.h"

#include <memory>

namespace db {
class Database;
}

namespace reports {

// The reports' way to the database: the program's own kept connection to xs.mdb.
class Connection
{
public:
    Connection();
    db::Database &database() const;
};

// A named statement with the one set of rows the reports print from. The set is closed and reopened
// with whatever query a browser wants printed, and stays open until the next print of its kind. Its
// rows are kept as a report keeps them (report::Rows), so that printing every student of a large
// school holds no variant per field.
class Command
{
public:
    Command(const Connection &connection, db::Query designStatement);

    // The statement the command was designed with: everything its report can print.
    const db::Query &designStatement() const { return design_; }

    bool isOpen() const { return rs_ != nullptr; }
    void close() { rs_.reset(); }
    // Opens the set with query. A statement the engine refuses leaves it closed.
    void open(const db::Query &query);
    // The open set's rows; only while isOpen(). A report laid out from them shares them.
    const std::shared_ptr<const report::Rows> &rs() const { return rs_; }

private:
    const Connection &connection_;
    db::Query design_;
    std::shared_ptr<const report::Rows> rs_;
};

// The reports' data source: one connection and a command per report.
class DataEnv1
{
public:
    // Created with its first use and kept until the program ends.
    static DataEnv1 &shared();

    // Closes every command's result set, before the database they were read from goes away.
    void closeAll();

    Connection Connection1;
    Command Command1; // students with their class's major
    Command Command2; // classes
    Command Command3; // tuition settings

private:
    DataEnv1();
};

} // namespace reports
