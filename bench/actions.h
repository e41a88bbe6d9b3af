#pragma once

#include <functional>
#include <string>

class QMdiArea;

namespace benchmark {
class State;
} // namespace benchmark

// An action of a screen as the operator waits for it, timed twice in the same run: through the
// program (with the repaint that follows when the handler returns), and as the very statements the
// program ran, replayed on the bare SQLite C API with every field read into a QString. The table
// pairs "name" with "name/bare".
namespace bench {

struct Action
{
    // What is timed.
    std::function<void()> run;
    // What puts things back between runs, untimed: the window closed, the rows written removed.
    std::function<void()> undo = [] {};
};

// make sets the action up (untimed) and is called anew for each timing of it.
void addAction(const std::string &name, std::function<Action()> make, int repetitions = 5);

// How the table's pairs are registered: program as "name" and bare, when there is one, as
// "name/bare", each in milliseconds over repetitions runs of which the table takes the median.
using Timed = std::function<void(benchmark::State &)>;
void addPair(const std::string &name, Timed program, Timed bare, int repetitions = 5);

// The main window's area the screens open in.
QMdiArea &area();
// Processes what a handler left: posted events, repaints, windows closed for deletion.
void settle();

} // namespace bench
