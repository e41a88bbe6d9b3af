#pragma once

#include "platform/db/location.h"

#include <QString>

// quorvane-init --verify-journal: the journal of changes of xs.mdb or of a server checked line by line.
struct JournalCheck
{
    bool sound = false;
    // What the tool prints: the verdict, naming the first line that does not match.
    QString report;
};

// Reads the whole journal at the location and checks its chain. Throws InitError for a file that is not
// there or a database without a journal; db::DatabaseUnavailable when it cannot be read.
JournalCheck verifyJournal(const db::Location &location);
