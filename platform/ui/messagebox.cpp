#include "ui/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

MessageHandlerScope::Handler &handler()
{
    static MessageHandlerScope::Handler current;
    return current;
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

MsgAnswer showModalBox(const Message &message)
{
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("msgbox"));
    if (message.buttons == MsgButtons::OkCancel)
        box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

} // namespace

MsgAnswer msgbox(const QString &text, MsgIcon icon, MsgButtons buttons, const QString &title)
{
    const Message message{text, icon, buttons, title};
    return handler() ? handler()(message) : showModalBox(message);
}

MessageHandlerScope::MessageHandlerScope(Handler replacement) : previous_(std::move(handler()))
{
    handler() = std::move(replacement);
}

MessageHandlerScope::~MessageHandlerScope()
{
    handler() = std::move(previous_);
}

} // namespace ui
