/*
 * Looks up, adds and changes operators in the users table. accountOf and userExists ignore letter
 * case, while flagsOf and protectPassword match the name exactly, so they need the stored
 * spelling, as accountOf returns it. Adding a user and changing a password each journal the change
 * inside their own transaction, with a marker where the password would stand. addSuperUser alone
 * works on a database handed in and writes no journal line.
 */
#include "core/userstore.h"

#include "core/journaled.h"
#include "core/module1.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/statementtext.h"
#include "core/tablerows.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using schema::sql;

namespace users::store {

namespace {

const QString &userTable = schema::table::users;

// The name compared as the login and the add-user window compare it, without letter case.
const QString byTypedName = sql<" from {users} where lower({username}) = lower(?)">();

} // namespace

std::optional<Account> accountOf(const QString &typedName)
{
    // The result rests on the table's column order: name at field 0, password at field 1.
    auto user = Module1::runsql(db::Query(QStringLiteral("select *") + byTypedName, {typedName}));
    if (!user || user->eof())
        return std::nullopt;
    return Account{user->text(0), user->text(1)};
}

bool userExists(const QString &typedName)
{
    return holdsRow(db::Query(sql<"select {username}">() + byTypedName, {typedName}));
}

bool protectPassword(const QString &name, const QString &typed)
{
    db::Transaction transaction;
    Module1::runsql(db::Query(sql<"update {users} set {password} = ? where {username} = ?">(),
                              {password::protect(typed), name}));
    // The password column is journaled with a fixed marker, so neither the typed text nor its
    // protected form reaches the journal.
    journal::RowChange changed{userTable, name, {}};
    changed.columns.push_back({schema::column::password, std::nullopt, journal::passwordChanged});
    return journaled::record({journal::action::changePassword, userTable, name, {}, {changed}}) &&
           transaction.commit();
}

std::optional<Flags> flagsOf(const QString &name)
{
    auto user = Module1::runsql(db::Query(sql<"select {admin}, {readonly}, {right1}, {right2}, {right3}, "
                                              "{right4} from {users} where {username} = ?">(),
                                          {name}));
    if (!user || user->eof())
        return std::nullopt;
    // Only a lower-case y counts as set; an empty field or "Y" reads as false. Field numbers
    // follow the select: 0 and 1 are admin and readonly, 2 to 5 the four rights.
    const auto isSet = [&](int field) { return user->text(field) == QLatin1String("y"); };
    return Flags{isSet(0), isSet(1), {isSet(2), isSet(3), isSet(4), isSet(5)}};
}

Saved addNewUser(const NewUser &user)
{
    db::Transaction transaction;
    // Asked inside the transaction and without letter case: with "Anna" stored, adding "anna"
    // gives Taken.
    if (userExists(user.name))
        return Saved::Taken;
    // Opened only to add to: no stored user is read.
    auto users = Module1::runsql(db::Query(sql<"select * from {users} where 1 = 0">()));
    if (!users)
        return Saved::Refused;
    users->addNew();
    users->setValue(0, user.name);
    users->setValue(1, password::protect(user.password));
    for (const QString &flag : user.flags)
        users->setValue(flag, QStringLiteral("y"));
    // The row as the journal has it: the password only as changed, never in any stored form.
    QVariantList row = {user.name, journal::passwordChanged};
    // mid(2) skips the name and password already in the row; the flags follow in schema order.
    // With only admin given, that column gets y and the others a null text.
    for (const QString &column : schema::find(userTable).columnNames().mid(2))
        row << (user.flags.contains(column) ? QStringLiteral("y") : QString());
    return users->write() &&
                   journaled::record({journal::action::addUser,
                                      userTable,
                                      user.name,
                                      {},
                                      {journaled::rowAdded(userTable, row)}}) &&
                   transaction.commit()
               ? Saved::Written
               : Saved::Refused;
}

bool addSuperUser(db::Database &database, const QString &name, const QString &storedPassword)
{
    // The other five flags stay empty: a super user needs none of them.
    return database.execute(
        db::Query(sql<"insert into \"{users}\" ({username}, {password}, {admin}) values (?, ?, ?)">(),
                  {name, storedPassword, QStringLiteral("y")}));
}

} // namespace users::store
