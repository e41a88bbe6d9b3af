#pragma once

// Shows every operator message as a modal message box over the active window, with exactly the
// message's title, icon and buttons, OK the default.
namespace ui {

void showMessageBoxes();

} // namespace ui
