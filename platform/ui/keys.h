#pragma once

#include <QChar>
#include <QString>

#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace ui {

enum class EnterInBox {
    MovesOn,              // Enter only moves the focus on
    BreaksLineThenMovesOn // a several-line box (QPlainTextEdit, QTextEdit) also gets the line break
};

// Enter on the main keyboard or the keypad.
bool isEnter(const QKeyEvent &key);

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
// Amounts with at most two decimals. The entry screens judge the text as it stands: once it holds two
// characters after its first point no key but Backspace and Enter gets through, even over a selection
// that the key would replace. An editor that opens with its whole text selected ("￥2000.00") judges
// the text the key would leave instead, or it would refuse every digit typed over it.
enum class DecimalsJudged { OnTextAsItStands, OnTextAfterKey };

// The most a box may hold, as the score boxes judge it: the number at the start of the box's text
// with the key's character put at the end, wherever the cursor is and whatever is selected. Above it
// the key is refused, Backspace and Enter too, so a larger number pasted in takes no key at all.
using AtMost = std::optional<double>;

// True when the key is refused in the box: it types something other than digits and the point, or
// the amount would hold more than two decimals as `judged` says, or pass `atMost`. Without a bound,
// Backspace, Enter and keys that type nothing always pass. For screens whose filter changes with the
// cell it edits.
bool refusesAmountKey(const QLineEdit &box, const QKeyEvent &key, DecimalsJudged judged, AtMost atMost = {});
// The box swallows every refused key, and every input-method text that breaks the same rules.
void acceptOnlyTwoDecimalAmounts(QLineEdit *box, DecimalsJudged judged, AtMost atMost = {});

// The box swallows the keys that type this one character (the apostrophe, for instance).
void swallowCharacter(QWidget *box, QChar character);

} // namespace ui
