/*
 * Builds the captioned boxes of a form's numbered entry arrays and lets callers treat one-line and
 * multi-line boxes alike. lineEntry and textEntry create a box with the settings of its kind, and
 * member then names, styles and captions it. Entry wraps one box of either kind and sends each
 * call to whichever pointer is set.
 */
#include "platform/ui/entries.h"

#include "platform/ui/entryform.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace ui {

namespace {

// Index 3 of an array named "Text" gives "Text(3)".
QString memberName(const QString &array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

template <typename Box>
CaptionedEntry<Box> member(const EntryArray &array, int index, const QString &caption, Box *box)
{
    box->setObjectName(memberName(array.name, index));
    styleEntry(box, array.text);
    QLabel *label = fieldCaption(caption, box);
    if (!array.captionName.isEmpty())
        label->setObjectName(memberName(array.captionName, index));
    return {label, box};
}

// A mouse press places the cursor after the focus has arrived, so the selection waits for it.
class SelectAllOnFocus : public QObject
{
public:
    // The box is the parent, so the filter is deleted along with it.
    explicit SelectAllOnFocus(QLineEdit *box) : QObject(box), box_(box) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A zero timer fires once the event loop is reached again, after the press; with the box
        // as context it is dropped if the box is gone by then.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, box_, [box = box_] { box->selectAll(); });
        // Only watches: the event still goes on to the box.
        return false;
    }

private:
    QLineEdit *box_;
};

} // namespace

CaptionedEntry<QLineEdit> lineEntry(const EntryArray &array, int index, const EntryField &field)
{
    auto *box = new QLineEdit;
    // Zero means not set, for the length as for the widths below, and leaves Qt's default.
    if (field.maxLength > 0)
        box->setMaxLength(field.maxLength);
    if (array.fixedWidth > 0)
        box->setFixedWidth(array.fixedWidth);
    if (array.minimumWidth > 0)
        box->setMinimumWidth(array.minimumWidth);
    return member(array, index, field.caption, box);
}

CaptionedEntry<QPlainTextEdit> textEntry(const EntryArray &array, int index, const QString &caption)
{
    auto *box = new QPlainTextEdit;
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A remark needs no tab character, and the keyboard must still reach the buttons after it.
    box->setTabChangesFocus(true);
    return member(array, index, caption, box);
}

Entry::Entry(QLineEdit *box) : line_(box) {}

Entry::Entry(QPlainTextEdit *box) : lines_(box) {}

QWidget *Entry::widget() const
{
    // Each constructor sets one pointer, so a set lines_ means the multi-line box.
    if (lines_)
        return lines_;
    return line_;
}

QString Entry::text() const
{
    return lines_ ? lines_->toPlainText() : line_->text();
}

void Entry::setText(const QString &text) const
{
    if (lines_) {
        lines_->setPlainText(text);
        // What the program writes is not the operator's typing (see TypedEntries).
        lines_->document()->setModified(false);
    } else
        line_->setText(text);
}

void Entry::clear() const
{
    setText(QString());
}

void Entry::focusWholeText() const
{
    widget()->setFocus();
    if (lines_)
        lines_->selectAll();
    else
        line_->selectAll();
}

void refuse(const QString &message, msg::Icon icon, const QString &title, const Entry &entry)
{
    msg::msgbox(message, icon, msg::Buttons::Ok, title);
    // With the whole text selected, the operator's next typing replaces the refused entry.
    entry.focusWholeText();
}

// Each call adds another filter, so one call per box is enough.
void selectAllOnFocus(QLineEdit *box)
{
    box->installEventFilter(new SelectAllOnFocus(box));
}

} // namespace ui
