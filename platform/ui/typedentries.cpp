#include "platform/ui/typedentries.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace ui {

TypedEntries::TypedEntries(QWidget *window) : QObject(window)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        watch(box);
    texts_ = window->findChildren<QPlainTextEdit *>();
}

// An edit of the operator's tells textEdited and then textChanged; a write of the program's only
// textChanged.
void TypedEntries::watch(QLineEdit *box)
{
    connect(box, &QLineEdit::textEdited, this, [this, box] { editing_ = box; });
    connect(box, &QLineEdit::textChanged, this, [this, box] {
        if (editing_ == box && !box->isReadOnly())
            typed_.insert(box);
        else
            typed_.remove(box);
        editing_ = nullptr;
    });
}

void TypedEntries::forget()
{
    typed_.clear();
    for (QPlainTextEdit *box : texts_)
        box->document()->setModified(false);
}

bool TypedEntries::any() const
{
    // A box of several lines is written through ui::Entry, which marks the text the program's.
    return !typed_.isEmpty() || std::any_of(texts_.begin(), texts_.end(), [](const QPlainTextEdit *box) {
        return !box->isReadOnly() && box->document()->isModified();
    });
}

} // namespace ui
