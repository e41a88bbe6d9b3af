#pragma once

#include "tests/support/testdatabase.h"

#include <QString>
#include <QStringList>

#include <functional>

// Two desks saving the same key at the same moment, each in a program of its own on one database
// (xs.mdb, or the server in the server run). The test binary runs itself twice as the desks.
//
// A desk is a test that calls runDesk(): it skips unless started by saveAtOnce(), points the
// program at the shared database, fills in its window (prepare), says it is ready, saves when told
// (save) and hands back the texts of the messages the operator saw. Meanwhile a third program holds
// the write lock, so both desks find the key free and then wait for the lock together; on the server
// the test sees both wait before it lets them go; SQLite's waiters cannot be seen from outside, so on
// the file it gives them half a second.
namespace twodesks {

// In the desk test: false (the test skips) unless this process is a desk.
bool isDesk();
void runDesk(const std::function<void()> &prepare, const std::function<void()> &save);

// In the test: runs the desk test deskTest ("Suite.Desk") twice at once on the test's database and
// gives each desk's messages, sorted. `meanwhile` is what the program holding the write lock stores
// before it lets the desks go, after they made their checks: a third desk's save between a desk's
// check and its write.
QStringList saveAtOnce(TestDatabase &database, const char *deskTest,
                       const std::function<void()> &meanwhile = {});

} // namespace twodesks
