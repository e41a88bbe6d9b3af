#include "users/userstore.h"

#include "core/module1.h"
#include "core/password.h"

namespace users::store {

bool addUser(const NewUser &user)
{
    // Opened only to add to: no stored user is read.
    auto users = Module1::runsql(db::Query("select * from use where 1 = 0"));
    if (!users)
        return false;
    users->addNew();
    users->setValue(0, user.name);
    users->setValue(1, password::protect(user.password));
    for (const QString &flag : user.flags)
        users->setValue(flag, QStringLiteral("y"));
    return users->write();
}

} // namespace users::store
