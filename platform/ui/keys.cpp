/*
 * Decides which typed characters reach an input box, and turns Enter into a move to the next
 * control. Each function that sets this up installs an event filter object that is a child of the
 * control, so it lives as long as the control does. A filter returns true to swallow an event and
 * false to let it through. Typed text arrives in two ways, as key presses and as text committed by
 * an input method, and the character and amount filters judge both.
 */
#include "platform/ui/keys.h"

#include "platform/numbers.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace ui {

namespace {

// The keys listed here can carry a control character as their text, so they are named; other keys
// pass when they have no text, as the arrows do.
bool alwaysPasses(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    default:
        return key.text().isEmpty();
    }
}

void breakLine(QWidget *box)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->insertPlainText(QStringLiteral("\n"));
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->insertPlainText(QStringLiteral("\n"));
}

// Qt's own Tab handling finds the next control (tab order, visibility, focus policies, the borders of
// a sub-window). It starts at the focus widget, so the Tab is handed to the control's container: the
// control itself may keep the Tab (a several-line box types it).
void moveFocusOn(QWidget *control)
{
    QWidget *container = control->parentWidget() ? control->parentWidget() : control;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the event may live on the stack.
    QCoreApplication::sendEvent(container, &tab);
}

class EnterAsTab : public QObject
{
public:
    EnterAsTab(QWidget *control, EnterInBox enter) : QObject(control), enter_(enter) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto &key = *static_cast<QKeyEvent *>(event);
        // Enter on the keypad carries KeypadModifier, which would otherwise count as a modifier
        // held down. Enter with Shift or Ctrl is left to the control.
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (!isEnter(key) || modifiers != Qt::NoModifier)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        if (enter_ == EnterInBox::BreaksLineThenMovesOn)
            breakLine(control);
        moveFocusOn(control);
        // Swallowing the Enter keeps the box from adding a line break of its own to the one from
        // breakLine.
        return true;
    }

private:
    EnterInBox enter_;
};

class CharacterFilter : public QObject
{
public:
    using Refusal = std::function<bool(QChar)>;

    CharacterFilter(QWidget *box, Refusal refuses) : QObject(box), refuses_(std::move(refuses)) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            return !alwaysPasses(key) && refusesAny(key.text());
        }
        // One refused character refuses the whole committed text. While text is still being
        // composed the commit string is empty, and nothing is refused.
        if (event->type() == QEvent::InputMethod)
            return refusesAny(static_cast<QInputMethodEvent *>(event)->commitString());
        return false;
    }

private:
    bool refusesAny(const QString &text) const { return std::any_of(text.cbegin(), text.cend(), refuses_); }

    Refusal refuses_;
};

const QString amountCharacters = QStringLiteral("0123456789.");

// Characters after the first point of the trimmed text; 0 without a point.
qsizetype decimalsOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype point = trimmed.indexOf(QLatin1Char('.'));
    // For " 12.50 " the trimmed size is 5 and the point is at 2, which gives 5 - 2 - 1 = 2.
    return point < 0 ? 0 : trimmed.size() - point - 1;
}

// The box's text once `typed` replaces the selection or goes in at the cursor.
QString textAfterTyping(const QLineEdit &box, const QString &typed)
{
    QString text = box.text();
    if (box.hasSelectedText())
        return text.replace(box.selectionStart(), box.selectedText().size(), typed);
    return text.insert(box.cursorPosition(), typed);
}

bool refusesAmountText(const QLineEdit &box, const QString &typed, DecimalsJudged judged)
{
    if (std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return !amountCharacters.contains(c); }))
        return true;
    // The text is judged before the typing goes in, wherever the cursor is: in a box showing 12.50
    // even a digit in front of the point is refused.
    if (judged == DecimalsJudged::OnTextAsItStands)
        return decimalsOf(box.text()) >= 2;
    // Here the result counts: a 3 typed in front of 12.50 gives 312.50 and passes, while one typed
    // at its end gives three decimals and is refused.
    return decimalsOf(textAfterTyping(box, typed)) > 2;
}

// The bound is judged on the text with what is typed put at its end, not where it would go.
bool exceedsBound(const QLineEdit &box, const QString &typed, AtMost atMost)
{
    // Without a bound nothing exceeds it, and a value equal to the bound passes. Typing 5 into a
    // box showing 20 judges 205, even with the cursor in front.
    return atMost && numbers::val(box.text() + typed) > *atMost;
}

class AmountFilter : public QObject
{
public:
    AmountFilter(QLineEdit *box, DecimalsJudged judged, AtMost atMost)
        : QObject(box), box_(box), judged_(judged), atMost_(atMost)
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            return refusesAmountKey(*box_, *static_cast<QKeyEvent *>(event), judged_, atMost_);
        if (event->type() == QEvent::InputMethod) {
            const QString typed = static_cast<QInputMethodEvent *>(event)->commitString();
            // An empty commit must pass unjudged: a box that already has two decimals could
            // otherwise refuse the steps of a composition that adds nothing yet.
            return !typed.isEmpty() &&
                   (exceedsBound(*box_, typed, atMost_) || refusesAmountText(*box_, typed, judged_));
        }
        return false;
    }

private:
    QLineEdit *box_;
    DecimalsJudged judged_;
    AtMost atMost_;
};

} // namespace

bool refusesAmountKey(const QLineEdit &box, const QKeyEvent &key, DecimalsJudged judged, AtMost atMost)
{
    // Backspace and Enter add no digit, but they are keys the bound refuses all the same.
    const bool erasesOrEnters = key.key() == Qt::Key_Backspace || isEnter(key);
    // For Backspace and Enter the text already in the box is judged, with nothing added. Tab,
    // Escape and keys without text skip both checks.
    if ((erasesOrEnters || !alwaysPasses(key)) &&
        exceedsBound(box, erasesOrEnters ? QString() : key.text(), atMost))
        return true;
    return !alwaysPasses(key) && refusesAmountText(box, key.text(), judged);
}

void acceptOnlyTwoDecimalAmounts(QLineEdit *box, DecimalsJudged judged, AtMost atMost)
{
    box->installEventFilter(new AmountFilter(box, judged, atMost));
}

void enterActsAsTab(QWidget *control, EnterInBox enter)
{
    control->installEventFilter(new EnterAsTab(control, enter));
}

bool isEnter(const QKeyEvent &key)
{
    // Qt has two codes: Key_Return for the main key and Key_Enter for the one on the keypad.
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool typesCharacterOutside(const QKeyEvent &key, const QString &accepted)
{
    if (alwaysPasses(key))
        return false;
    const QString typed = key.text();
    return std::any_of(typed.cbegin(), typed.cend(), [&](QChar c) { return !accepted.contains(c); });
}

void acceptOnlyCharacters(QWidget *box, const QString &accepted)
{
    // The lambda holds its own copy of the accepted characters, since the filter is used long
    // after this call returns.
    box->installEventFilter(new CharacterFilter(box, [accepted](QChar c) { return !accepted.contains(c); }));
}

void acceptOnlyAmountKeys(QWidget *box)
{
    // Only the characters are judged here; the number of points and decimals is not.
    acceptOnlyCharacters(box, QStringLiteral("0123456789."));
}

void swallowCharacter(QWidget *box, QChar character)
{
    // The match is exact, upper and lower case being different. Keys that alwaysPasses lets
    // through are not stopped, so giving a tab character does not block the Tab key.
    box->installEventFilter(new CharacterFilter(box, [character](QChar c) { return c == character; }));
}

} // namespace ui
