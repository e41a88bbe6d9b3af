#pragma once

#include <QString>

// The form in which operator passwords are kept in use.password:
// "pbkdf2-sha256$<count>$<salt>$<key>", or a clear password in rows written before that form existed.
// Callers remove the leading and trailing blanks of what the operator typed; these functions take the
// text as given.
namespace password {

// A new protected value of the password, with a salt of its own. Throws std::runtime_error when the
// system cannot supply random bytes, rather than handing back something that would be stored.
QString protect(const QString &password);

// Whether the entered text is the password of the stored value. A clear value must be equal to the
// entered text; a damaged protected value never matches.
bool matches(const QString &entered, const QString &stored);

// Whether the stored value is in the protected form (begins with "pbkdf2-sha256$").
bool isProtected(const QString &stored);

// The iteration count of values written from now on, 600000 unless set. Tests lower it because
// they log in many times; a count below 1 or above the largest count that is accepted when checking
// is brought into that range.
void setIterations(int count);
int iterations();

} // namespace password
