#include "platform/db/transaction.h"

#include "platform/db/database.h"
#include "platform/db/testhooks.h"

namespace db {

namespace {
int depth = 0;
bool failedInside = false;

void rollBack(Database &database) noexcept
{
    try {
        database.execute(Query("ROLLBACK"));
    } catch (...) {
        // The database is gone or unusable: closing the connection has undone the transaction already.
    }
}
} // namespace

Transaction::Transaction() : Transaction(Database::shared()) {}

Transaction::Transaction(Database &database)
    : database_(database), refusedAtStart_(database.refusedStatements()),
      outermost_(depth == 0 && !testhooks::detail::transactionsSkipped)
{
    if (outermost_) {
        // Take the write lock now, so a second program writing makes us wait here, not halfway.
        failedInside = !database_.begin();
    } else if (depth == 0) {
        failedInside = false;
    }
    ++depth;
}

Transaction::~Transaction()
{
    if (done_)
        return;
    done_ = true;
    --depth;
    failedInside = true;
    if (outermost_)
        rollBack(database_);
}

bool Transaction::commit()
{
    done_ = true;
    --depth;
    if (database_.refusedStatements() != refusedAtStart_)
        failedInside = true;
    if (!outermost_)
        return !failedInside;
    if (failedInside) {
        rollBack(database_);
        return false;
    }
    try {
        if (database_.execute(Query("COMMIT")))
            return true;
    } catch (...) {
        rollBack(database_);
        throw;
    }
    rollBack(database_);
    return false;
}

} // namespace db
