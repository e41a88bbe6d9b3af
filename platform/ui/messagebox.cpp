#include "platform/ui/messagebox.h"

#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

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
    const std::unique_ptr<QMessageBox> box(messageBox(message, QApplication::activeWindow()));
    return box->exec() == QMessageBox::Ok ? msg::Answer::Ok : msg::Answer::Cancel;
}

} // namespace

QMessageBox *messageBox(const msg::Message &message, QWidget *parent)
{
    auto *box = new QMessageBox(boxIcon(message.icon), message.title, message.text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("msgbox"));
    if (message.buttons != msg::Buttons::Ok)
        box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(message.buttons == msg::Buttons::OkCancelDefaultCancel ? QMessageBox::Cancel
                                                                                 : QMessageBox::Ok);
    return box;
}

void showMessageBoxes()
{
    msg::setHandler(showModalBox);
}

} // namespace ui
