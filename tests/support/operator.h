#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace ui {
class Grid;
}

// What the operator does at the keyboard and mouse, for driving screens in tests.
namespace op {

// Shows the window and makes it the active one, so focus and keys behave as on a desk.
void showActive(QWidget *window);
// Types the text into the focused-to control: ASCII through real key presses, other text (Chinese)
// as an input-method commit, as a Chinese keyboard delivers it.
void type(QWidget *control, const QString &text);
// Pastes the text over the control's whole text, as the operator does with what no key gives (a
// NUL, right-to-left marks): one input-method commit, which the boxes' key filters see like typing.
// A box of several lines takes the text whole.
void paste(QWidget *control, const QString &text);
// Empties the control, then types.
void retype(QWidget *control, const QString &text);
void pressEnter(QWidget *control);
void click(QAbstractButton *button);
// Clicks the grid's cell (rows and columns counted as the grid counts them, header row 0), scrolled
// into view first.
void clickCell(ui::Grid *grid, int row, int col = 1);
// Another program takes the focus: no window of this one is active any more, and Qt tells the
// application so, as the desktop does.
void switchToAnotherProgram();
// The operator comes back to the window of this program that had the focus.
void switchBackTo(QWidget *window);
// Deletes what closed windows left for deletion.
void settle();

// What the operator sees when opening the box's list: its entries in order.
QStringList entries(const QComboBox *box);

} // namespace op
