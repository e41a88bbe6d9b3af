#pragma once

#include "core/saved.h"

#include <QString>
#include <QStringList>

// The look-up and the write of the add-user window.
namespace users::store {

struct NewUser
{
    QString name;
    // The password as typed (blanks already removed): it is stored only in its protected form.
    QString password;
    // The flag columns of use to set ("admin", "readonly", "qx1" … "qx4"); the others stay empty.
    QStringList flags;
};

// A user of that name exists, in whatever letter case: the login does not tell them apart.
bool userExists(const QString &name);
// Appends the user's row unless a user of the name exists by then (Saved::Taken), the check and the
// append under one write lock. Saved::Refused when the engine refused the row.
Saved addNewUser(const NewUser &user);

} // namespace users::store
