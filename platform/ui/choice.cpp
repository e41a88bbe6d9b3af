/*
 * Gathers Qt's several ways of picking an entry into the one signal `chosen`, for a combo box and
 * a list box. The combo box listens to activated, and forwardPick passes it on unless endingEdit_
 * says that editing is just ending. The list box joins clicks with row changes made by key.
 * Choices made in code emit the signal from choose itself.
 */
#include "platform/ui/choice.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace ui {

ChoiceBox::ChoiceBox(QWidget *parent) : ChoiceBox(Editing::ListOnly, parent) {}

ChoiceBox::ChoiceBox(Editing editing, QWidget *parent) : QComboBox(parent)
{
    if (editing == Editing::Typed) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        // Inline completion would turn a typed "2006" into the first number of the list.
        setCompleter(nullptr);
    }
    connect(this, &QComboBox::activated, this, &ChoiceBox::forwardPick);
}

bool ChoiceBox::choose(int index)
{
    if (index < 0 || index >= count())
        return false;
    // Setting the index does not fire activated, so the signal is emitted by hand and goes out
    // once.
    setCurrentIndex(index);
    emit chosen(index);
    return true;
}

bool ChoiceBox::chooseText(const QString &text)
{
    // findText gives -1 for an unknown text, which choose turns away.
    return choose(findText(text, Qt::MatchExactly));
}

void ChoiceBox::replaceEntries(const QStringList &entries)
{
    clear();
    addItems(entries);
    setCurrentIndex(0);
}

void ChoiceBox::emptyText()
{
    setCurrentIndex(-1);
    setEditText(QString());
}

void ChoiceBox::showPopup()
{
    emit droppingDown();
    QComboBox::showPopup();
}

void ChoiceBox::focusOutEvent(QFocusEvent *event)
{
    // The base class fires activated within this call, so the flag need only stand until the
    // handler returns.
    const QScopedValueRollback ending(endingEdit_, true);
    QComboBox::focusOutEvent(event);
}

void ChoiceBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Other keys leave the flag down, so an arrow key's pick still goes out.
    const QScopedValueRollback ending(endingEdit_, enter);
    QComboBox::keyPressEvent(event);
}

void ChoiceBox::forwardPick(int index)
{
    if (!endingEdit_)
        emit chosen(index);
}

ChoiceList::ChoiceList(QWidget *parent) : ChoiceList(Marks::None, parent) {}

ChoiceList::ChoiceList(Marks marks, QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit chosen(index.row()); });
    if (marks == Marks::CheckBoxes) {
        // Listening to the model catches entries however they are added.
        connect(model(), &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { addCheckBoxes(first, last); });
    }
}

bool ChoiceList::choose(int row)
{
    if (row < 0 || row >= count())
        return false;
    setCurrentRow(row);
    emit chosen(row);
    return true;
}

void ChoiceList::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // A key that moves nothing, such as Down on the last row, emits nothing.
    if (currentRow() != before && currentRow() >= 0)
        emit chosen(currentRow());
}

void ChoiceList::addCheckBoxes(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        QListWidgetItem *entry = item(row);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // The flag alone shows no box; Qt draws one only once a check state is set.
        entry->setCheckState(Qt::Unchecked);
    }
}

} // namespace ui
