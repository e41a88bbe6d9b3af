#pragma once

#include "platform/db/location.h"

#include <QString>
#include <QStringList>

#include <optional>

// What quorvane-init was asked to do.
struct InitOptions
{
    bool help = false;                  // when set, nothing else was read
    bool version = false;               // likewise
    QString dir;                        // where xs.mdb is made
    std::optional<QString> admin;       // the super user's name, trimmed; asked on the terminal when absent
    bool passwordFromStdin = false;     // one line of standard input instead of asking twice on the terminal
    std::optional<int> demoStudents;    // with --demo: about this many students
    std::optional<db::Location> server; // --engine postgresql: the tables go to this server
    bool copyToServer = false;          // --copy-to-server: the existing xs.mdb in dir goes to the server
    std::optional<QString> backup;      // instead of creating: copy the existing xs.mdb into this file
    bool verifyJournal = false;         // instead of creating: check the journal of xs.mdb or the server
};

// Reads the command line, program name first. defaultDir is used without --dir. Throws InitError
// for a command line the tool cannot follow.
InitOptions parseOptions(const QStringList &arguments, const QString &defaultDir);

// The --help text, naming the folder used without --dir.
QString usage(const QString &defaultDir);
// The --version text.
QString versionText();
