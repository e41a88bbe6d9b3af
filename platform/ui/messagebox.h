#pragma once

// Shows every operator message as a modal message box over the active window, with exactly the
// message's title, icon and buttons, OK the default.
class QMessageBox;
class QWidget;

namespace msg {
struct Message;
}

namespace ui {

// The box a message is shown in, not yet shown (the screenshots render it as the operator sees it).
QMessageBox *messageBox(const msg::Message &message, QWidget *parent);

void showMessageBoxes();

} // namespace ui
