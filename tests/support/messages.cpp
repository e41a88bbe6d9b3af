/*
 * Answers message boxes from a queue of expected steps and reports each departure as a test
 * failure. expect fills the queue, answer consumes it from the front, and the destructor reports
 * what is left.
 */
#include "tests/support/messages.h"

#include <gtest/gtest.h>

namespace {
std::string describe(const msg::Message &m)
{
    // One format string, not a chain of std::string sums: GCC 12 at -O3 reads such a chain as an
    // overlapping copy (-Wrestrict) and a Release -Werror build stops.
    return QStringLiteral("\"%1\" titled \"%2\" (icon %3, buttons %4)")
        .arg(m.text, m.title)
        .arg(int(m.icon))
        .arg(int(m.buttons))
        .toStdString();
}
} // namespace

// scope_ is declared last, so the handler is in place only after the queue exists and goes before
// it does.
ScriptedMessages::ScriptedMessages() : scope_([this](const msg::Message &m) { return answer(m); }) {}

ScriptedMessages::~ScriptedMessages()
{
    for (const Step &step : expected_)
        ADD_FAILURE() << "message never shown: " << describe(step.message);
}

ScriptedMessages &ScriptedMessages::expect(const QString &text, msg::Icon icon, msg::Buttons buttons,
                                           const QString &title, msg::Answer reply)
{
    expected_.push_back({{text, icon, buttons, title}, reply, {}});
    return *this;
}

ScriptedMessages &ScriptedMessages::whileShown(std::function<void()> look)
{
    // With nothing expected yet, look is dropped.
    if (!expected_.empty())
        expected_.back().look = std::move(look);
    return *this;
}

ScriptedMessages &ScriptedMessages::expectWarning(const QString &text)
{
    return expect(text, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
}

msg::Answer ScriptedMessages::answer(const msg::Message &message)
{
    shown_ << message;
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message: " << describe(message);
        return msg::Answer::Cancel;
    }
    // Copied and removed before look runs, so that a message raised from look meets the next step.
    const Step step = expected_.front();
    expected_.pop_front();
    // A mismatch fails the test but still uses up the step and gives its answer.
    EXPECT_EQ(describe(message), describe(step.message));
    if (step.look)
        step.look();
    return step.answer;
}
