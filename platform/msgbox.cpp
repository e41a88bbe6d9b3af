/*
 * Keeps one handler for the whole program in a function-local static, which msgbox() calls and
 * setHandler() or a HandlerScope swaps.
 */
#include "platform/msgbox.h"

#include <QtDebug>

namespace msg {

namespace {

Handler &handler()
{
    static Handler current;
    return current;
}

} // namespace

Answer msgbox(const QString &text, Icon icon, Buttons buttons, const QString &title)
{
    const Message message{text, icon, buttons, title};
    if (handler())
        return handler()(message);
    qWarning().noquote() << title << text;
    return Answer::Cancel;
}

void setHandler(Handler replacement)
{
    handler() = std::move(replacement);
}

HandlerScope::HandlerScope(Handler replacement) : previous_(std::move(handler()))
{
    handler() = std::move(replacement);
}

HandlerScope::~HandlerScope()
{
    // Nested scopes must end in reverse order of creation, or an outdated handler is put back.
    handler() = std::move(previous_);
}

} // namespace msg
