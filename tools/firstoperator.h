#pragma once

#include <QString>

struct InitOptions;

// The super user the new database starts with. The password is held only in its stored form.
struct FirstOperator
{
    QString name;
    QString storedPassword;
};

// Takes the name from --admin or asks for it on the terminal; takes the password as one line of
// standard input (--password-stdin) or asks for it twice on the terminal without echo. Both are
// trimmed, as the login window trims what it compares. Throws InitError for an empty name or
// password and for two passwords that differ.
FirstOperator askFirstOperator(const InitOptions &options);
