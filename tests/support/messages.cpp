#include "support/messages.h"

#include <gtest/gtest.h>

namespace {
std::string describe(const ui::Message &m)
{
    return "\"" + m.text.toStdString() + "\" titled \"" + m.title.toStdString() + "\" (icon " +
           std::to_string(int(m.icon)) + ", buttons " + std::to_string(int(m.buttons)) + ")";
}
} // namespace

ScriptedMessages::ScriptedMessages() : scope_([this](const ui::Message &m) { return answer(m); }) {}

ScriptedMessages::~ScriptedMessages()
{
    for (const Step &step : expected_)
        ADD_FAILURE() << "message never shown: " << describe(step.message);
}

ScriptedMessages &ScriptedMessages::expect(const QString &text, ui::MsgIcon icon, ui::MsgButtons buttons,
                                           const QString &title, ui::MsgAnswer reply)
{
    expected_.push_back({{text, icon, buttons, title}, reply, {}});
    return *this;
}

ScriptedMessages &ScriptedMessages::whileShown(std::function<void()> look)
{
    if (!expected_.empty())
        expected_.back().look = std::move(look);
    return *this;
}

ScriptedMessages &ScriptedMessages::expectWarning(const QString &text)
{
    return expect(text, ui::MsgIcon::Warning, ui::MsgButtons::Ok, QStringLiteral("警告"));
}

ui::MsgAnswer ScriptedMessages::answer(const ui::Message &message)
{
    shown_ << message;
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message: " << describe(message);
        return ui::MsgAnswer::Cancel;
    }
    const Step step = expected_.front();
    expected_.pop_front();
    EXPECT_EQ(describe(message), describe(step.message));
    if (step.look)
        step.look();
    return step.answer;
}
