/*
 * Looks up user names and appends new users to the table use; addNewUser calls userExists inside
 * its own transaction, before the row is written.
 */
#include "users/userstore.h"

#include "core/module1.h"
#include "core/password.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"

namespace users::store {

bool userExists(const QString &name)
{
    return holdsRow(
        db::Query(QStringLiteral("select username from use where lower(username) = lower(?)"), {name}));
}

Saved addNewUser(const NewUser &user)
{
    db::Transaction transaction;
    if (userExists(user.name))
        return Saved::Taken;
    auto users = Module1::runsql(db::Query("select * from use"));
    if (!users)
        return Saved::Refused;
    users->addNew();
    users->setValue(0, user.name);
    // Name and password go in by column position, the flags below by column name.
    users->setValue(1, password::protect(user.password));
    for (const QString &flag : user.flags)
        users->setValue(flag, QStringLiteral("y"));
    return users->write() && transaction.commit() ? Saved::Written : Saved::Refused;
}

} // namespace users::store
