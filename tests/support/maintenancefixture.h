#pragma once

#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"

#include <QString>

#include <optional>
#include <ostream>

class QAbstractButton;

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

    // Clicks the button; a refusal shows this warning, and nothing else may show.
    static void clickRefusedWith(QAbstractButton *button, const std::optional<QString> &warning);
    // Clicks "删除" and answers OK to "确定要删除 <what> 为 <name> 的记录吗？".
    static void deleteConfirming(QAbstractButton *button, const char *what, const QString &name);

    // Outside a test's own script any message fails the test instead of waiting for a click.
    ScriptedMessages noOtherMessage;
};
