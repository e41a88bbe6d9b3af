#pragma once

#include <QString>

#include <functional>
#include <string>

class QMdiArea;

namespace ui {
class Grid;
} // namespace ui

// An action of a screen as the operator waits for it, its sides timed in turn in the same benchmark
// (see rounds.h): through the program, the handler alone ("handler") and with the repaint that follows
// when it returns ("program"); the very statements the program ran, replayed on the bare SQLite C API
// with every field read into a QString ("bare"); and, for an action that fills a grid, those strings
// in a plain QTableView of the grid's size, painted once ("bare_qt").
namespace bench {

struct Action
{
    // What is timed.
    std::function<void()> run;
    // What puts things back between runs, untimed: the window closed, the rows written removed, the
    // entries typed again.
    std::function<void()> undo = [] {};
    // The grid the action fills, if it fills one: a fill that shows no rows fails the run.
    const ui::Grid *grid = nullptr;
    // What is wrong with the screen after a run, if anything: the run fails with it.
    std::function<QString()> problem = [] { return QString(); };
};

// make sets the action up (untimed), once. Besides the times, the benchmark reports the statements
// the action ran and the rows they gave (the smoke run checks that the bare side read the same and
// that neither grows with the school) and the rows its grid shows.
void addAction(const std::string &name, std::function<Action()> make);

// The data rows a grid shows: those below the header with any text.
int shownRows(const ui::Grid *grid);

// The main window's area the screens open in.
QMdiArea &area();
// Processes what a handler left: posted events, repaints, windows closed for deletion.
void settle();

} // namespace bench
