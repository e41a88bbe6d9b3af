#include "tests/support/clipping.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

namespace {

// The control as the report names it: its object name (or its class) and its accessible name.
QString nameOf(const QWidget *widget)
{
    QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                  : widget->objectName();
    if (!widget->accessibleName().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(widget->accessibleName());
    return name;
}

// A caption as drawn: "&" marks the access key and is not drawn, "&&" is one "&".
QString drawnText(const QString &caption)
{
    QString drawn;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        drawn += caption[i];
    }
    return drawn;
}

class Findings
{
public:
    void tooNarrow(const QWidget *widget, const QString &what, int needs, int has)
    {
        if (needs > has)
            lines_
                << QStringLiteral("%1: %2 needs %3 px, has %4").arg(nameOf(widget), what).arg(needs).arg(has);
    }
    void outside(const QWidget *widget, const QWidget *parent, const QRect &place)
    {
        lines_ << QStringLiteral("%1 at (%2,%3 %4x%5) lies outside %6 (%7x%8)")
                      .arg(nameOf(widget))
                      .arg(place.x())
                      .arg(place.y())
                      .arg(place.width())
                      .arg(place.height())
                      .arg(nameOf(parent))
                      .arg(parent->width())
                      .arg(parent->height());
    }
    QStringList lines() const { return lines_; }

private:
    QStringList lines_;
};

void checkLabel(const QLabel *label, Findings &found)
{
    if (label->text().isEmpty())
        return;
    const QString what = QStringLiteral("text \"%1\"").arg(label->text());
    if (label->wordWrap()) {
        found.tooNarrow(label, what + QStringLiteral(" (height)"), label->heightForWidth(label->width()),
                        label->height());
        return;
    }
    const QSize needs = label->sizeHint();
    found.tooNarrow(label, what, needs.width(), label->width());
    found.tooNarrow(label, what + QStringLiteral(" (height)"), needs.height(), label->height());
}

void checkPushButton(const QPushButton *button, Findings &found)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    found.tooNarrow(button, QStringLiteral("caption \"%1\"").arg(button->text()),
                    button->fontMetrics().horizontalAdvance(drawnText(button->text())) + icon, room.width());
}

// Check boxes, radio buttons and tool buttons ask for no more than their contents. A button of an
// icon alone has no text to cut off.
void checkSizedButton(const QAbstractButton *button, Findings &found)
{
    if (button->text().isEmpty())
        return;
    found.tooNarrow(button, QStringLiteral("caption \"%1\"").arg(button->text()), button->sizeHint().width(),
                    button->width());
}

void checkGroupBox(const QGroupBox *box, Findings &found)
{
    // The title and what the box holds at their least.
    found.tooNarrow(box, QStringLiteral("title \"%1\" with its contents").arg(box->title()),
                    box->minimumSizeHint().width(), box->width());
}

void checkComboBox(const QComboBox *box, Findings &found)
{
    // An editable box shows its text in its line edit, which is checked as one.
    if (box->isEditable() || box->currentText().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    option.frame = box->hasFrame();
    option.currentText = box->currentText();
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    found.tooNarrow(box, QStringLiteral("choice \"%1\"").arg(box->currentText()),
                    box->fontMetrics().horizontalAdvance(box->currentText()), field.width());
}

void checkLineEdit(const QLineEdit *edit, Findings &found)
{
    if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal)
        return;
    // The frame and the line edit's own margin of two pixels on each side.
    const int frame =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    const QMargins margins = edit->textMargins();
    const int room = edit->width() - 2 * frame - 4 - margins.left() - margins.right();
    found.tooNarrow(edit, QStringLiteral("text \"%1\"").arg(edit->text()),
                    edit->fontMetrics().horizontalAdvance(edit->text()), room);
}

void checkHeader(const QHeaderView *header, Findings &found)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        found.tooNarrow(header, QStringLiteral("column %1 \"%2\"").arg(section).arg(text),
                        header->sectionSizeHint(section), header->sectionSize(section));
    }
}

// How much wider the view's window could grow where the operator works: up to the width of the main
// window's work area for one of its windows, of the screen for a window of its own.
int roomToWiden(const QWidget *view)
{
    for (const QWidget *around = view; around; around = around->parentWidget())
        if (const auto *window = qobject_cast<const QMdiSubWindow *>(around))
            return window->mdiArea() ? window->mdiArea()->viewport()->width() - window->width() : 0;
    const QWidget *window = view->window();
    const QScreen *screen = window->screen();
    return screen ? screen->availableGeometry().width() - window->frameGeometry().width() : 0;
}

// The columns of a grid that run on behind its horizontal scroll bar. Columns wider together than the
// work area must scroll; but a grid that hides its last columns while its window could grow to show
// them all has been left too narrow.
void checkHiddenColumns(const QTableView *table, Findings &found)
{
    const int needs = table->horizontalHeader()->length();
    const int has = table->viewport()->width();
    if (needs > has && needs - has <= roomToWiden(table))
        found.tooNarrow(table, QStringLiteral("columns (behind the scroll bar, with room to widen)"), needs,
                        has);
}

// The items a list, tree or grid shows: the widest of each column against the column's width (a
// tree's or list's only as far as its visible part reaches).
void checkItems(const QAbstractItemView *view, Findings &found)
{
    if (!view->model() || view->model()->rowCount() == 0)
        return;
    if (const auto *list = qobject_cast<const QListView *>(view)) {
        found.tooNarrow(list, QStringLiteral("items"), list->sizeHintForColumn(0), list->viewport()->width());
        return;
    }
    const auto *table = qobject_cast<const QTableView *>(view);
    const auto *tree = qobject_cast<const QTreeView *>(view);
    if (!table && !tree)
        return;
    const QHeaderView *header = table ? table->horizontalHeader() : tree->header();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
            continue;
        int has = header->sectionSize(column);
        if (tree)
            has = qMin(has, tree->viewport()->width() - tree->columnViewportPosition(column));
        found.tooNarrow(view, QStringLiteral("items of column %1").arg(column),
                        view->sizeHintForColumn(column), has);
    }
}

void checkText(const QWidget *widget, Findings &found)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        checkLabel(label, found);
    else if (const auto *push = qobject_cast<const QPushButton *>(widget))
        checkPushButton(push, found);
    else if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget) ||
             qobject_cast<const QToolButton *>(widget))
        checkSizedButton(static_cast<const QAbstractButton *>(widget), found);
    else if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        checkGroupBox(box, found);
    else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        checkComboBox(combo, found);
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        checkLineEdit(edit, found);
    else if (const auto *header = qobject_cast<const QHeaderView *>(widget))
        checkHeader(header, found);
    else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
        if (const auto *table = qobject_cast<const QTableView *>(view))
            checkHiddenColumns(table, found);
        checkItems(view, found);
    }
}

// The scroll area whose viewport the widget stands in, if it does.
const QAbstractScrollArea *scrolledBy(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    const auto *area = parent ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent ? area : nullptr;
}

void checkPlace(const QWidget *widget, Findings &found)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent || widget->rect().isEmpty())
        return;
    // What stands in a scrolled view moves with it; only the main window's work area keeps its
    // windows where they are.
    if (const QAbstractScrollArea *area = scrolledBy(widget); area && !qobject_cast<const QMdiArea *>(area))
        return;
    if (!parent->rect().contains(widget->geometry()))
        found.outside(widget, parent, widget->geometry());
}

void check(const QWidget *widget, Findings &found)
{
    for (const QObject *child : widget->children()) {
        const auto *shown = qobject_cast<const QWidget *>(child);
        if (!shown || shown->isWindow() || !shown->isVisible())
            continue;
        checkText(shown, found);
        checkPlace(shown, found);
        check(shown, found);
    }
}

} // namespace

QStringList clippedTexts(const QWidget *window)
{
    Findings found;
    check(window, found);
    return found.lines();
}
