#pragma once

#include "platform/db/query.h"
#include "platform/db/recordset.h"

#include <optional>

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

// A named statement with the one result set the reports print from. The set is closed and reopened
// with whatever query a browser wants printed, and stays open until the next print of its kind.
class Command
{
public:
    Command(const Connection &connection, db::Query designStatement);

    // The statement the command was designed with: everything its report can print.
    const db::Query &designStatement() const { return design_; }

    bool isOpen() const { return rs_.has_value(); }
    void close() { rs_.reset(); }
    // Opens the result set with query. A statement the engine refuses leaves it closed.
    void open(const db::Query &query);
    // The open result set; only while isOpen().
    db::RecordSet &rs() { return *rs_; }

private:
    const Connection &connection_;
    db::Query design_;
    std::optional<db::RecordSet> rs_;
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
