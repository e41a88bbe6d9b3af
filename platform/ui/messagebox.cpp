#include "platform/ui/messagebox.h"

#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

QMessageBox::Icon boxIcon(msg::Icon icon)
{
    switch (icon) {
    case msg::Icon::Warning:
        return QMessageBox::Warning;
    case msg::Icon::Information:
        return QMessageBox::Information;
    case msg::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

msg::Answer showModalBox(const msg::Message &message)
{
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("msgbox"));
    if (message.buttons == msg::Buttons::OkCancel)
        box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? msg::Answer::Ok : msg::Answer::Cancel;
}

} // namespace

void showMessageBoxes()
{
    msg::setHandler(showModalBox);
}

} // namespace ui
