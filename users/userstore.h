#pragma once

#include <QString>
#include <QStringList>

// The write of the add-user window.
namespace users::store {

struct NewUser
{
    QString name;
    // The password as typed (blanks already removed): it is stored only in its protected form.
    QString password;
    // The flag columns of use to set ("admin", "readonly", "qx1" … "qx4"); the others stay empty.
    QStringList flags;
};

// Appends the user's row. False when the engine refused it.
bool addUser(const NewUser &user);

} // namespace users::store
