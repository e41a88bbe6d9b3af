#pragma once

#include "core/saved.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The operators' table use: the login's look-up, the rights question's and the add-user window's.
namespace db {
class Database;
}

namespace users::store {

// The user's name and password as stored.
struct Account
{
    QString name;
    QString password;
};
// The user whose name is the typed one regardless of letter case; none when there is none.
std::optional<Account> accountOf(const QString &typedName);
// A user of that name exists, in whatever letter case: the login does not tell them apart.
bool userExists(const QString &typedName);
// Stores the password, as typed, in its protected form for the user named exactly so, with its journal
// line (修改口令, which names no form of the password). False when refused.
bool protectPassword(const QString &name, const QString &typed);

// The rights flags set for a user: admin, readonly and the four rights.
struct Flags
{
    bool admin = false;
    bool readonly = false;
    std::array<bool, 4> rights{};
};
// The flags of the user named exactly so; none for a name no user has.
std::optional<Flags> flagsOf(const QString &name);

struct NewUser
{
    QString name;
    // The password as typed (blanks already removed): it is stored only in its protected form.
    QString password;
    // The flag columns of use to set ("admin", "readonly", "qx1" … "qx4"); the others stay empty.
    QStringList flags;
};

// Appends the user's row unless a user of the name exists by then (Saved::Taken), the check and the
// append under one write lock. Saved::Refused when the engine refused the row. The journal's line
// (添加用户) has the row with "口令已修改" for its password.
Saved addNewUser(const NewUser &user);

// Gives a database being made its first operator, a super user, on that database (quorvane-init):
// the password already in its stored form, no journal line yet. False when refused.
bool addSuperUser(db::Database &database, const QString &name, const QString &storedPassword);

} // namespace users::store
