#pragma once

#include <QString>

#include <initializer_list>
#include <span>

class QAbstractButton;
class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QLabel;
class QLayout;
class QWidget;

// How the entry and query screens are put together: a heading, the fields under it, the buttons
// centred under the fields.
namespace ui {

// The caption beside a field, right-aligned towards it; it names the field (labelFor).
QLabel *fieldCaption(const QString &text, QWidget *field);
// The field's caption in the grid's row at col, the field beside it.
void placeField(QGridLayout *grid, const QString &caption, QWidget *field, int row, int col = 0);
// The field's caption, then the field, at the end of the row.
void placeField(QBoxLayout *row, const QString &caption, QWidget *field);

// The buttons side by side, centred, at the entry screens' distance apart.
QBoxLayout *centredButtons(std::initializer_list<QAbstractButton *> buttons);

// A frame around a window's whole content whose caption, in the heading face, is the window's heading.
// The frames and controls inside keep the ordinary face.
QGroupBox *headingFrame(const QString &caption);

// A control alone in a frame whose caption names it, as the caption beside a field does.
QGroupBox *captionFrame(const QString &caption, QWidget *control);

class ChoiceBox;

// An editable list box in the entry style, with its objectName: the entry screens' semester, class and
// number boxes, which take what is typed as well as what is chosen.
ChoiceBox *typedChoice(const QString &name);

// A list-only box of a row of them, with the caption before it and its width in twips.
struct ListChoice
{
    const char *caption;
    int widthTwips;
};

// The browsers' row of list-only boxes across the top, each after its caption (which names it),
// "Combo1(0)" on in the entry style; the row ends in a stretch. The boxes made go into boxes.
QBoxLayout *listChoiceRow(QWidget *owner, std::initializer_list<ListChoice> choices,
                          std::span<ChoiceBox *> boxes);

// A push button with its caption and its objectName ("Command1" …), by which tests and tools find it.
QPushButton *namedButton(const QString &caption, const QString &name);

// Lays the screen out from top to bottom: the heading in the heading face, the fields, the buttons.
void arrangeEntryForm(QWidget *screen, const QString &heading, QLayout *fields,
                      std::initializer_list<QAbstractButton *> buttons);

} // namespace ui
