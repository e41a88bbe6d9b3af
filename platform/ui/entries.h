#pragma once

#include "platform/msgbox.h"
#include "platform/ui/look.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The entry boxes of the entry and query screens: how a control array of them is made, one way to
// read and write a box whatever its kind, and how a refused entry is handed back to the operator.
namespace ui {

// What the members of one control array of entry boxes share.
struct EntryArray
{
    // Member i is named "<name>(i)", as in "Text1(3)".
    QString name;
    // The parallel array of captions: caption i is named "<captionName>(i)". Empty when the captions
    // have no names of their own.
    QString captionName = {};
    // Widths in pixels for the one-line members, 0 for none; a box of several lines takes what the
    // layout gives it.
    int fixedWidth = 0;
    int minimumWidth = 0;
    EntryText text = EntryText::Red;
};

// One member of the array: its caption and how many characters it takes (0: no limit of its own).
struct EntryField
{
    QString caption;
    int maxLength = 0;
};

template <typename Box> struct CaptionedEntry
{
    QLabel *caption;
    Box *box;
};

// Member `index` of the array as a one-line box, with the caption that names it (fieldCaption).
CaptionedEntry<QLineEdit> lineEntry(const EntryArray &array, int index, const EntryField &field);
// Member `index` as a box of several lines with a vertical scroll bar, for remarks. Tab leaves it.
CaptionedEntry<QPlainTextEdit> textEntry(const EntryArray &array, int index, const QString &caption);

// One entry box, of one line (QLineEdit) or of several (QPlainTextEdit), read and written alike. A
// handle: a copy names the same box, and a const handle still changes the box it names.
class Entry
{
public:
    // Names no box until one is assigned.
    Entry() = default;
    // Not explicit: wherever a screen hands over one of its boxes, the box is its entry.
    Entry(QLineEdit *box);
    Entry(QPlainTextEdit *box);

    QWidget *widget() const;
    QString text() const;
    void setText(const QString &text) const;
    void clear() const;
    // The focus into the box with its whole text selected, so that typing replaces it.
    void focusWholeText() const;

private:
    QLineEdit *line_ = nullptr;
    QPlainTextEdit *lines_ = nullptr;
};

// Hands a refused entry back: shows the message with an OK button, then puts the focus into the
// entry with its whole text selected for typing over.
void refuse(const QString &message, msg::Icon icon, const QString &title, const Entry &entry);

// The box selects its whole text whenever it gets the focus, by mouse as by keyboard.
void selectAllOnFocus(QLineEdit *box);

} // namespace ui
