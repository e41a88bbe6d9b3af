#pragma once

#include <QChar>
#include <QString>

class QKeyEvent;
class QWidget;

namespace ui {

enum class EnterInBox {
    MovesOn,              // Enter only moves the focus on
    BreaksLineThenMovesOn // a several-line box (QPlainTextEdit, QTextEdit) also gets the line break
};

// Enter (main or keypad) in the control moves the focus to the next control of the tab order, as Tab
// would; the control itself does not see the Enter. Enter with Shift, Ctrl or Alt is left alone.
void enterActsAsTab(QWidget *control, EnterInBox enter = EnterInBox::MovesOn);

// True when the key would type a character that is not among `accepted`. Backspace, Enter, Tab and
// Escape, and keys that type nothing (arrows, Delete, Home…), never count; other control
// characters do, so Ctrl+V cannot paste past a filter. For screens whose filter changes with the
// cell or state they are in.
bool typesCharacterOutside(const QKeyEvent &key, const QString &accepted);

// The box swallows every key that would type a character outside `accepted`, and every input-method
// text holding one.
void acceptOnlyCharacters(QWidget *box, const QString &accepted);
// Amount and score boxes: digits and the point.
void acceptOnlyAmountKeys(QWidget *box);
// The box swallows the keys that type this one character (the apostrophe, for instance).
void swallowCharacter(QWidget *box, QChar character);

} // namespace ui
