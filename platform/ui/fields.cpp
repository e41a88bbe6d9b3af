/*
 * Small helpers that name a control after its label, mask a password field and let Enter click a
 * button through an event filter.
 */
#include "platform/ui/fields.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ui {

namespace {

class EnterClicks : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The cast holds because enterClicks, which takes a button, is where the filter is
        // installed.
        static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
};

} // namespace

void labelFor(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    QString name = label->text();
    // The mnemonic marker is not part of the name: "&Class" gives "Class".
    name.remove(QLatin1Char('&'));
    control->setAccessibleName(name);
}

void maskPassword(QLineEdit *field)
{
    field->setEchoMode(QLineEdit::Password);
    field->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

void enterClicks(QAbstractButton *button)
{
    // The button is the filter's parent, so the filter is deleted with it.
    button->installEventFilter(new EnterClicks(button));
}

} // namespace ui
