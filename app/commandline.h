#pragma once

#include <optional>

// The program's own command line: --help and --version are answered on standard output and end the
// program before any window, so they work without a display. Every other argument is Qt's (-platform,
// -style, …).
namespace commandline {

// The exit code when the command line was answered; nothing when the program is to start.
std::optional<int> answer(int argc, char **argv);

} // namespace commandline
