#pragma once

#include <QString>

#include <functional>

// Every message to the operator goes through here. The program shows each as a modal box (see
// ui::showMessageBoxes); a test answers them from a script. The data side raises messages too (the
// rights question), so this facade needs nothing but Qt Core.
namespace msg {

enum class Icon { None, Warning, Information };
// OK takes Enter, except where a hasty Enter would lose the operator's work: OkCancelDefaultCancel.
enum class Buttons { Ok, OkCancel, OkCancelDefaultCancel };
enum class Answer { Ok, Cancel };

struct Message
{
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString title;

    bool operator==(const Message &) const = default;
};

using Handler = std::function<Answer(const Message &)>;

// Shows a message with exactly this text, icon, buttons and title and answers OK or Cancel. With no
// handler in place the message is logged and answered Cancel, so nothing is done unasked.
Answer msgbox(const QString &text, Icon icon, Buttons buttons, const QString &title);

// The handler that shows messages for the life of the program.
void setHandler(Handler handler);

// Replaces the handler while it lives, so a test can read and answer the messages a screen shows.
class HandlerScope
{
public:
    explicit HandlerScope(Handler handler);
    ~HandlerScope();
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

private:
    Handler previous_;
};

} // namespace msg
