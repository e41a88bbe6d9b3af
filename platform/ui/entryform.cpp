#include "platform/ui/entryform.h"

#include "platform/ui/fields.h"
#include "platform/ui/look.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ui {

QLabel *fieldCaption(const QString &text, QWidget *field)
{
    auto *caption = new QLabel(text);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelFor(caption, field);
    return caption;
}

QPushButton *namedButton(const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

void arrangeEntryForm(QWidget *screen, const QString &heading, QLayout *fields,
                      std::initializer_list<QAbstractButton *> buttons)
{
    auto *title = new QLabel(heading);
    title->setFont(headingFont());
    title->setAlignment(Qt::AlignCenter);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(24);
    buttonRow->addStretch();
    for (QAbstractButton *button : buttons)
        buttonRow->addWidget(button);
    buttonRow->addStretch();

    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addLayout(buttonRow);
}

} // namespace ui
