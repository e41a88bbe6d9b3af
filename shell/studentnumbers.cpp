/*
 * Turns typing, picking or entering a student number into a name lookup and a signal to the
 * screen. Typing leads through textChanged to the pop-up; a pick there sets picked_ and sends the
 * number through textChanged again, where the flag selects the lookup instead of a new list. Enter
 * takes its own path through eventFilter. The picked_ flag is the screen's own variable, held by
 * reference, so it must outlive this object.
 */
#include "shell/studentnumbers.h"

#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/guarded.h"
#include "platform/ui/keys.h"
#include "students/studentstore.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// About three entries high, as wide as the number box.
constexpr int popupEntries = 3;

} // namespace

// The number box becomes the QObject parent, so this object is destroyed with it and needs no
// other owner.
StudentNumbers::StudentNumbers(const Boxes &boxes, bool &picked, NameWhileTyping name)
    : QObject(boxes.numberBox), boxes_(boxes), picked_(picked), name_(name)
{
    boxes_.popup->hide();
    boxes_.numberBox->installEventFilter(this);
    connect(boxes_.numberBox, &ui::ChoiceBox::chosen, this, ui::guarded([this] {
                showName(Unknown::Silent);
                emit chosenFromList();
            }));
    // Only the operator's typing comes this way; the screen's own changes go through setNumberText.
    connect(boxes_.numberBox->lineEdit(), &QLineEdit::textEdited, this, ui::guarded([this] {
                if (name_ == NameWhileTyping::Emptied)
                    boxes_.nameBox->clear();
                // Must be set before textChanged, which may look up the name and reset the flag;
                // set afterwards, it would mark a number already shown as still pending.
                typedSinceShown_ = true;
                emit typed();
                textChanged();
            }));
    connect(boxes_.numberBox->lineEdit(), &QLineEdit::editingFinished, this, ui::guarded([this] {
                // Leaving the box counts only for a number typed since the last lookup and present
                // in the list. showName resets the flag, so a second editingFinished without new
                // typing emits nothing.
                if (typedSinceShown_ && boxes_.numberBox->findText(number(), Qt::MatchExactly) >= 0 &&
                    showName(Unknown::Silent))
                    emit left();
            }));
    connect(boxes_.popup, &ui::ChoiceList::chosen, this, ui::guarded(this, &StudentNumbers::popupChosen));
}

void StudentNumbers::classChosen()
{
    const QStringList numbers = students::store::numbersOfClass(boxes_.classBox->currentText().trimmed());
    boxes_.numberBox->clear();
    if (numbers.isEmpty()) {
        boxes_.nameBox->clear();
        return;
    }
    boxes_.numberBox->addItems(numbers);
    boxes_.numberBox->choose(0);
}

void StudentNumbers::setNumberText(const QString &text)
{
    // setEditText does not raise textEdited, so the reaction to the new text has to be called by
    // hand.
    boxes_.numberBox->setEditText(text);
    textChanged();
}

QString StudentNumbers::number() const
{
    return boxes_.numberBox->currentText().trimmed();
}

bool StudentNumbers::showName(Unknown unknown)
{
    // Reset even when the number turns out to be unknown: the flag records that a lookup was made,
    // not that it succeeded.
    typedSinceShown_ = false;
    const std::optional<QString> name = students::store::nameOf(number());
    if (!name) {
        if (unknown == Unknown::Tell)
            msg::msgbox(QStringLiteral("没有此学号！"), msg::Icon::Warning, msg::Buttons::Ok,
                        QStringLiteral("警告"));
        boxes_.nameBox->clear();
        return false;
    }
    boxes_.nameBox->setText(*name);
    return true;
}

void StudentNumbers::hidePopup()
{
    // The operator who picked in the pop-up goes on from the number box, not from wherever the focus
    // would fall when the pop-up hides.
    if (boxes_.popup->hasFocus())
        boxes_.numberBox->setFocus();
    boxes_.popup->clear();
    boxes_.popup->hide();
}

bool StudentNumbers::checkInClass()
{
    if (students::store::isInClass(number(), boxes_.classBox->currentText().trimmed()))
        return true;
    msg::msgbox(QStringLiteral("该班级不存在该学生记录！"), msg::Icon::Warning, msg::Buttons::Ok,
                QStringLiteral("警告"));
    boxes_.numberBox->setFocus();
    boxes_.numberBox->lineEdit()->selectAll();
    return false;
}

bool StudentNumbers::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto &key = *static_cast<QKeyEvent *>(event);
    if (!ui::isEnter(key)) {
        picked_ = false;
        return false;
    }
    // The lookup takes no class, so a student of another class is found too; checkInClass is the
    // separate test for that. Returning true keeps Enter from reaching the box.
    emit entered(showName(Unknown::Tell));
    return true;
}

void StudentNumbers::textChanged()
{
    if (number().isEmpty()) {
        hidePopup();
        return;
    }
    if (picked_) {
        // Hidden first, so the focus is back on the number box before the signal; a slot that
        // moves the focus on then has the last word.
        hidePopup();
        emit takenFromPopup(showName(Unknown::Tell));
        return;
    }
    const QStringList numbers =
        students::store::numbersOfClassStartingWith(boxes_.classBox->currentText().trimmed(), number());
    if (numbers.isEmpty()) {
        hidePopup();
        return;
    }
    showPopup(numbers);
}

void StudentNumbers::popupChosen(int row)
{
    // The text is taken out first because setNumberText ends in hidePopup, which clears the list
    // and deletes this row's item.
    const QString taken = boxes_.popup->item(row)->text();
    picked_ = true;
    setNumberText(taken);
}

void StudentNumbers::showPopup(const QStringList &numbers)
{
    ui::ChoiceList *popup = boxes_.popup;
    popup->clear();
    popup->addItems(numbers);
    const QWidget *box = boxes_.numberBox;
    // The pop-up is positioned in its parent's coordinates, so that parent must be an ancestor of
    // the number box.
    popup->move(box->mapTo(popup->parentWidget(), QPoint(0, box->height())));
    // The box height stands in when the list gives no usable row height. With rows of 20 and a
    // frame of 1, the pop-up is 20 * 3 + 2 = 62 high.
    const int rowHeight = popup->sizeHintForRow(0) > 0 ? popup->sizeHintForRow(0) : box->height();
    popup->resize(box->width(), rowHeight * popupEntries + 2 * popup->frameWidth());
    popup->raise();
    popup->show();
}
