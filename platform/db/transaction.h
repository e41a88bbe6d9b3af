#pragma once

namespace db {

class Database;

// All or nothing for a group of statements: rolls back unless commit() succeeds.
//
// commit() refuses, and rolls back, when any statement since the start was refused by the engine, so
// a cascade whose third statement fails leaves the first two undone. Guards may nest; the outermost
// one owns the database transaction.
class Transaction
{
public:
    Transaction();
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool commit();

private:
    Database &database_;
    unsigned long long refusedAtStart_;
    bool outermost_;
    bool done_ = false;
};

} // namespace db
