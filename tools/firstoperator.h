#pragma once

#include <QString>

struct InitOptions;

namespace db {
class Database;
}

// The super user the new database starts with. The password is held only in its stored form.
struct FirstOperator
{
    QString name;
    QString storedPassword;
};

// Takes the name from --admin or asks for it on the terminal; takes the password as one line of
// standard input (--password-stdin) or asks for it twice on the terminal without echo, again until
// the two agree. Both are trimmed, as the login window trims what it compares. A password is at
// least 6 characters long. Throws InitError for an empty name, for a refused password on standard
// input and when the input ends.
FirstOperator askFirstOperator(const InitOptions &options);

// Writes the operator into the database being made. Throws InitError when it is refused.
void writeFirstOperator(db::Database &database, const FirstOperator &admin);
