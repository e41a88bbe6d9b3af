#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The operators' table use: the login's look-up, the rights question's and the add-user window's.
namespace users::store {

// The user's name and password as stored.
struct Account
{
    QString name;
    QString password;
};
// The user whose name is the typed one regardless of letter case; none when there is none.
std::optional<Account> accountOf(const QString &typedName);
bool userExists(const QString &typedName);
// Stores the password, as typed, in its protected form for the user named exactly so.
void protectPassword(const QString &name, const QString &typed);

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

// Appends the user's row. False when the engine refused it.
bool addUser(const NewUser &user);

} // namespace users::store
