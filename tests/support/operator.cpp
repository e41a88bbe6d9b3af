/*
 * Drives widgets as a person at the keyboard and mouse would, by sending Qt events and simulated
 * input straight to them. Text takes one of two routes: plain ASCII becomes key presses, anything
 * else one input-method commit. The window functions send the activation events themselves, and a
 * window should be shown active before focus-dependent input goes to its controls.
 */
#include "tests/support/operator.h"

#include "platform/ui/grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace op {

void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowExposed(window);
}

void switchToAnotherProgram()
{
    // The window loses its active state first, then the application hears of it; processEvents
    // lets handlers queued by either step run before the test goes on.
    QApplication::setActiveWindow(nullptr);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    QApplication::processEvents();
}

// Undoes switchToAnotherProgram in the opposite order: the application is active again before its
// window is.
void switchBackTo(QWidget *window)
{
    QEvent reactivate(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &reactivate);
    showActive(window);
    QApplication::processEvents();
}

void type(QWidget *control, const QString &text)
{
    control->setFocus();
    // One character of 128 or above sends the whole text as a commit, so "A班" arrives in one
    // piece, not as a key press followed by a commit. Empty text counts as ASCII and presses
    // nothing.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(control, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(control, &commit);
}

void paste(QWidget *control, const QString &text)
{
    // An editable combo box takes its text in its inner line edit, so the paste goes there; one
    // without a line edit stays the target itself.
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        control = combo->lineEdit();
    control->setFocus();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->selectAll();
        plain->insertPlainText(text);
        return;
    }
    // With everything selected, the commit replaces the old text instead of being inserted at the
    // cursor.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(control, &commit);
}

void retype(QWidget *control, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->clear();
    type(control, text);
}

void pressEnter(QWidget *control)
{
    QTest::keyClick(control, Qt::Key_Return);
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void settle()
{
    // processEvents alone does not carry out deleteLater requests made outside a running event
    // loop, so they are sent explicitly; the second call handles what the deletions queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void clickCell(ui::Grid *grid, int row, int col)
{
    // The model does not count the fixed rows and columns: with one fixed row, grid row 3 is model
    // row 2. Scrolling comes first because cellRect depends on the scroll position.
    grid->scrollTo(grid->model()->index(row - grid->fixedRows(), col - grid->fixedCols()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center()));
}

} // namespace op
