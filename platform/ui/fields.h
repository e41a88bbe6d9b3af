#pragma once

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

// Ties a label to the control it names: the label's text becomes the control's accessible name, so
// the control can be found by what the operator reads beside it.
void labelFor(QLabel *label, QWidget *control);

// Shows every typed character of a password field as "*".
void maskPassword(QLineEdit *field);

// Enter on the focused button presses it, as Space does.
void enterClicks(QAbstractButton *button);

} // namespace ui
