#include "platform/ui/messagebox.h"

#include "platform/msgbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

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

// Qt breaks every line of a message once the text is wider than about half the screen. A line that
// fits the screen is kept whole here: a path or a command broken in two cannot be read or copied as
// it stands.
void keepLinesWhole(QMessageBox *box, const QString &text)
{
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *screen = box->screen();
    if (!label || !screen)
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const int room = qMin(screen->availableGeometry().width() * 3 / 5, 800);
    label->setMinimumWidth(qMin(widest, room));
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
    keepLinesWhole(box, message.text);
    return box;
}

void showMessageBoxes()
{
    msg::setHandler(showModalBox);
}

} // namespace ui
