#pragma once

#include "platform/msgbox.h"

#include <QList>

#include <deque>
#include <functional>

// The operator's side of the message boxes in a test: each message the screen shows must be the next
// one expected, and is answered as the script says. Any other message fails the test instead of
// waiting for a click; messages still expected when the script ends fail it too.
class ScriptedMessages
{
public:
    ScriptedMessages();
    ~ScriptedMessages();

    ScriptedMessages &expect(const QString &text, msg::Icon icon, msg::Buttons buttons, const QString &title,
                             msg::Answer answer = msg::Answer::Ok);
    // Shorthand for the common warning box with an OK button and the title "警告".
    ScriptedMessages &expectWarning(const QString &text);

    // Runs while the last expected message is on screen, to look at the screen behind it.
    ScriptedMessages &whileShown(std::function<void()> look);

    const QList<msg::Message> &shown() const { return shown_; }
    bool allShown() const { return expected_.empty(); }

private:
    msg::Answer answer(const msg::Message &message);

    struct Step
    {
        msg::Message message;
        msg::Answer answer;
        std::function<void()> look;
    };
    std::deque<Step> expected_;
    QList<msg::Message> shown_;
    msg::HandlerScope scope_;
};
