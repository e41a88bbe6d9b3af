#pragma once

#include <QString>

namespace reliability {

// A demo school built by the database tool once per test process; tests work on copies of it.
const QString &demoSchool();

// Puts a fresh copy of the demo school at `file`, with no journal beside it.
bool copyDemoSchool(const QString &file);

} // namespace reliability
