#pragma once

namespace scores {

// The menu commands of the score screens.
void defineCommands();

} // namespace scores
