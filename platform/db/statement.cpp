/*
 * Forwards one prepared statement's work to a Cursor it owns, and registers itself with the
 * Database through adopt(), replace() and release(). run() comes first, since next() steps only
 * while a row is under the cursor. The readers give zero or empty results once there is no cursor.
 */
#include "platform/db/statement.h"

#include "platform/db/database.h"
#include "platform/db/engine.h"

namespace db {

Statement::Statement(Database &database, std::unique_ptr<Cursor> cursor)
    : database_(&database), cursor_(std::move(cursor))
{
    database_->adopt(this);
}

Statement::Statement(Statement &&other) noexcept
    : database_(other.database_), cursor_(std::move(other.cursor_))
{
    if (database_)
        database_->replace(&other, this);
    // Clears the moved-from statement's link, so its destructor releases nothing and run() on it
    // returns false.
    other.database_ = nullptr;
}

Statement::~Statement()
{
    if (database_)
        database_->release(this);
    finalize();
}

void Statement::finalize()
{
    cursor_.reset();
}

bool Statement::run(const QVariantList &values)
{
    if (!database_)
        return false;
    database_->ensureSame();
    // Tested only after ensureSame(): should the connection be closed there, this statement has
    // been finalized and its cursor is gone.
    if (!cursor_)
        return database_->refused();
    return cursor_->run(values) || database_->refused();
}

bool Statement::onRow() const
{
    return cursor_ && cursor_->onRow();
}

bool Statement::next()
{
    if (!onRow())
        return false;
    if (!cursor_->step())
        return database_->refused();
    return cursor_->onRow();
}

int Statement::columnCount() const
{
    return cursor_ ? cursor_->columnCount() : 0;
}

QString Statement::columnName(int column) const
{
    return cursor_ ? cursor_->columnName(column) : QString();
}

QVariant Statement::value(int column) const
{
    return onRow() ? cursor_->value(column) : QVariant();
}

QString Statement::text(int column) const
{
    return onRow() ? cursor_->text(column) : QString();
}

void Statement::appendText(int column, QString &to) const
{
    if (onRow())
        cursor_->appendText(column, to);
}

} // namespace db
