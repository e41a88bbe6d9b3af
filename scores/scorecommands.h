#pragma once

namespace scores {
// The main window's commands of the score screens.
void defineCommands();
} // namespace scores
