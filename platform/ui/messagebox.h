#pragma once

#include <QString>

#include <functional>

namespace ui {

enum class MsgIcon { None, Warning, Information };
enum class MsgButtons { Ok, OkCancel };
enum class MsgAnswer { Ok, Cancel };

struct Message
{
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    QString title;

    bool operator==(const Message &) const = default;
};

// Every message to the operator goes through here: a modal box with exactly this text, icon, buttons
// and title. Answers OK or Cancel.
MsgAnswer msgbox(const QString &text, MsgIcon icon, MsgButtons buttons, const QString &title);

// Replaces the modal box while it lives, so a test can read and answer the messages a screen shows.
class MessageHandlerScope
{
public:
    using Handler = std::function<MsgAnswer(const Message &)>;
    explicit MessageHandlerScope(Handler handler);
    ~MessageHandlerScope();
    MessageHandlerScope(const MessageHandlerScope &) = delete;
    MessageHandlerScope &operator=(const MessageHandlerScope &) = delete;

private:
    Handler previous_;
};

} // namespace ui
