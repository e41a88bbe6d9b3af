#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace ui {

// The screens rely on one rule: choosing an entry from code runs the same reaction as the operator's
// choice, so that a chosen grade fills the majors, a chosen major the lengths of schooling, and so
// on. Both boxes below say so with one signal, `chosen`, that screens connect to instead of
// whichever Qt signal happens to fire for a given way of choosing. Only a choice counts: text typed
// into a box stays the operator's, even when it equals an entry.

// A combo box, list-only or editable.
class ChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    enum class Editing { ListOnly, Typed };

    explicit ChoiceBox(QWidget *parent = nullptr);
    // A typed box neither completes what is typed from its list nor adds typed texts to the list.
    explicit ChoiceBox(Editing editing, QWidget *parent = nullptr);

    // Makes the entry current and emits `chosen`, even when it was current already. False (and
    // nothing happens) when there is no such entry.
    bool choose(int index);
    // The first entry with exactly this text.
    bool chooseText(const QString &text);

    // Nothing selected and no text shown; the list stays, and no reaction runs.
    void emptyText();
    // The list replaced by entries, the first current; no reaction runs.
    void replaceEntries(const QStringList &entries);

    // Emits `droppingDown` first, so the screen can refill the list the operator is about to see.
    void showPopup() override;

signals:
    // The operator picked an entry (mouse or keys in the open list, arrow keys or wheel on the closed
    // box) or code chose one. Leaving a typed box, or Enter in it, is no pick, whatever its text.
    void chosen(int index);
    void droppingDown();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void forwardPick(int index);

    // Qt makes an entry current and reports it picked when a typed box's editing ends (the focus
    // leaves, Enter) on a text equal to that entry: a reaction then would refill the other boxes
    // behind the operator's back.
    bool endingEdit_ = false;
};

// A list box, optionally with a check box per entry (every entry added gets one, unchecked).
class ChoiceList : public QListWidget
{
    Q_OBJECT

public:
    enum class Marks { None, CheckBoxes };

    explicit ChoiceList(QWidget *parent = nullptr);
    explicit ChoiceList(Marks marks, QWidget *parent = nullptr);

    // As ChoiceBox::choose.
    bool choose(int row);

signals:
    // The operator clicked an entry or moved to one with the keyboard, or code chose one.
    void chosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addCheckBoxes(int first, int last);
};

} // namespace ui
