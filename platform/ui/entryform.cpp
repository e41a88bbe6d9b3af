/*
 * Builds the parts that entry screens are laid out from and joins them: captions tied to their
 * controls, frames, choice boxes in the entry style and rows of buttons. Both placeField overloads
 * go through fieldCaption, so a field gets its buddy and accessible name the same way in a grid as
 * in a row. Captions and buttons are created without a parent and get one once their layout is
 * installed on a widget, as arrangeEntryForm does for its screen.
 */
#include "platform/ui/entryform.h"

#include "platform/ui/choice.h"
#include "platform/ui/fields.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace ui {

QLabel *fieldCaption(const QString &text, QWidget *field)
{
    auto *caption = new QLabel(text);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label must already have its text here, since labelFor reads the field's name from it.
    labelFor(caption, field);
    return caption;
}

QGroupBox *headingFrame(const QString &caption)
{
    auto *frame = new QGroupBox(caption);
    // A style sheet font is not handed down to the children, as QWidget::setFont would be.
    frame->setObjectName(QStringLiteral("headingFrame"));
    // The selector matches the object name, so group boxes nested inside this one keep their
    // ordinary font.
    frame->setStyleSheet(
        QStringLiteral("QGroupBox#headingFrame { font: bold 18pt \"%1\"; }").arg(headingFont().family()));
    return frame;
}

QGroupBox *captionFrame(const QString &caption, QWidget *control)
{
    auto *frame = new QGroupBox(caption);
    (new QVBoxLayout(frame))->addWidget(control);
    control->setAccessibleName(caption);
    return frame;
}

ChoiceBox *typedChoice(const QString &name)
{
    auto *box = new ChoiceBox(ChoiceBox::Editing::Typed);
    box->setObjectName(name);
    styleEntry(box);
    return box;
}

QBoxLayout *listChoiceRow(QWidget *owner, std::initializer_list<ListChoice> choices,
                          std::span<ChoiceBox *> boxes)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    size_t i = 0;
    for (const ListChoice &choice : choices) {
        auto *box = new ChoiceBox(ChoiceBox::Editing::ListOnly);
        box->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The box has no parent yet, so owner serves for the conversion. This width is a floor:
        // the box may still grow with its contents.
        box->setMinimumWidth(twipsToPixels(choice.widthTwips, owner));
        styleEntry(box);
        placeField(row, QString::fromUtf8(choice.caption), box);
        // The gap goes between choices only: of three, the first two add 12 and the last adds 0.
        row->addSpacing(i + 1 < choices.size() ? 12 : 0);
        // The caller's span needs room for each choice; box i is the one named "Combo1(i)".
        boxes[i++] = box;
    }
    row->addStretch();
    return row;
}

void placeField(QGridLayout *grid, const QString &caption, QWidget *field, int row, int col)
{
    grid->addWidget(fieldCaption(caption, field), row, col);
    grid->addWidget(field, row, col + 1);
}

void placeField(QBoxLayout *row, const QString &caption, QWidget *field)
{
    row->addWidget(fieldCaption(caption, field));
    row->addWidget(field);
}

QBoxLayout *centredButtons(std::initializer_list<QAbstractButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    row->addStretch();
    for (QAbstractButton *button : buttons)
        row->addWidget(button);
    row->addStretch();
    return row;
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

    // Constructing the layout on screen installs it, so screen must not have a layout yet.
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addLayout(centredButtons(buttons));
}

} // namespace ui
