#pragma once

#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"

#include <ostream>

// Who sits at the desk when a window that changes data asks for right 4 again.
enum class Operator { Admin, Readonly, WithoutRight4, Unknown };

inline void PrintTo(Operator who, std::ostream *os)
{
    const char *const names[] = {"Admin", "Readonly", "WithoutRight4", "Unknown"};
    *os << names[int(who)];
}

// The main window over a fresh database whose use table holds a super user (logged in), a read-only
// user and an ordinary user without right 4, for the windows of courses and scores.
class MaintenanceFixture : public MainWindowFixture
{
protected:
    void SetUp() override;

    // The operator who asks from now on; Unknown names no row of use.
    static void logInAs(Operator who);
    // The message the rights check shows to that operator before a change, if any: a read-only
    // operator is refused, an unknown one is told so and let through, the others pass unasked.
    static void expectRightsMessage(ScriptedMessages &messages, Operator who, const char *verb);

    // Outside a test's own script any message fails the test instead of waiting for a click.
    ScriptedMessages noOtherMessage;
};
