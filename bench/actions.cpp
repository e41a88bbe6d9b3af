/*
 * Times one screen action against the same statements run without the program. addAction()
 * registers a benchmark whose body, timeAction(), sets the action up, runs it once to log its
 * statements and check the screen, then times the program and the bare replays in alternating
 * rounds. Each timed run starts from the same data, because the action's undo and the removal of
 * new journal lines follow every run. All of it works on the one shared school file and the one
 * shared window area.
 */
#include "bench/actions.h"

#include "bench/bareqt.h"
#include "bench/baresqlite.h"
#include "bench/bigschool.h"
#include "bench/rounds.h"
#include "bench/statementlog.h"
#include "core/module1.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"

#include <QCoreApplication>
#include <QMdiArea>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace bench {

// Made on the first call, so the QApplication has to exist by then. It is never deleted, which
// keeps a widget from being destroyed among the statics after the application object has gone.
QMdiArea &area()
{
    static QMdiArea *made = [] {
        auto *mdi = new QMdiArea;
        mdi->resize(1200, 800);
        mdi->show();
        ui::ScreenRegistry::setArea(mdi);
        return mdi;
    }();
    return *made;
}

void settle()
{
    QCoreApplication::processEvents();
    // processEvents() alone leaves deleteLater() objects waiting when no event loop is running, so
    // their deletion is forced here; the pass after it handles what the deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

int shownRows(const ui::Grid *grid)
{
    int shown = 0;
    for (int row = grid->fixedRows(); row < grid->rows(); ++row)
        for (int col = grid->fixedCols(); col < grid->cols(); ++col)
            if (!grid->text(row, col).isEmpty()) {
                // One filled cell is enough: a row with three texts counts once, and a row with
                // text only in its fixed columns does not count.
                ++shown;
                break;
            }
    return shown;
}

namespace {

// The journal's last line now.
qint64 journalEnd()
{
    // An empty journal gives 0, so forgetLinesAfter() then removes every line numbered from 1 up.
    return Module1::runsql(db::Query("select coalesce(max(序号), 0) from caozuojilu"))->value(0).toLongLong();
}

// The lines after `end` removed: a run's lines go with what its undo puts back, since the bare replay
// writes the very same lines (their numbers included) again.
void forgetLinesAfter(qint64 end)
{
    Module1::runsql(db::Query(QStringLiteral("delete from caozuojilu where 序号 > ?"), {end}));
    Module1::runsql(db::Query(QStringLiteral("delete from caozuojilu_xuesheng where 序号 > ?"), {end}));
}

// One run through the program: the handler, then the repaint it left.
void runProgram(Action &action, Rounds &rounds)
{
    rounds.start();
    action.run();
    rounds.lap("handler");
    QCoreApplication::processEvents();
    rounds.lap("program");
}

// The school and the area have to exist before make() runs, since the action's screens read the
// one and open in the other.
void timeAction(benchmark::State &state, const std::function<Action()> &make)
{
    bigSchoolFile();
    area();
    Action action = make();
    settle();
    const qint64 linesBefore = journalEnd();
    const auto undo = [&action, linesBefore] {
        action.undo();
        forgetLinesAfter(linesBefore);
    };
    // The statements the program runs, logged from a run of its own.
    statementlog::start();
    action.run();
    QCoreApplication::processEvents();
    const statementlog::Logged logged = statementlog::stop();
    // The grid and problem() are read before undo(), which may close the window or empty the
    // entries they look at.
    const int shown = action.grid ? shownRows(action.grid) : 0;
    if (const QString problem = action.problem(); !problem.isEmpty())
        return fail(state, problem);
    if (action.grid && shown == 0)
        return fail(state, QStringLiteral("the grid shows no rows"));
    undo();
    settle();

    BareSqlite connection(bigSchoolFile(), BareSqlite::Mode::ReadWrite);
    std::unique_ptr<BareQt> bareQt;
    if (action.grid)
        bareQt = std::make_unique<BareQt>(action.grid->size());
    Rounds rounds;
    int bareRows = 0;
    for (int round = 0; round < bench::rounds(); ++round) {
        runProgram(action, rounds);
        undo();
        settle();
        // The replay repeats the logged writes exactly, so it needs the data as it was before the
        // action; that is why an undo stands before and after it.
        rounds.time("bare", [&] { bareRows = connection.replay(logged.statements); });
        undo();
        if (bareQt) {
            rounds.time("bare_qt", [&] { bareQt->show(connection.replayInto(logged.statements)); });
            undo();
        }
    }
    // bareRows holds the last round's count. A difference means the two sides did not do the same
    // work, and their times could not be compared.
    if (bareRows != logged.rows)
        return fail(state, QStringLiteral("the program read %1 rows, the bare statements %2")
                               .arg(logged.rows)
                               .arg(bareRows));
    rounds.report(state);
    state.counters["statements"] = double(logged.statements.size());
    state.counters["rows"] = logged.rows;
    state.counters["shown"] = shown;
}

} // namespace

void addAction(const std::string &name, std::function<Action()> make)
{
    benchmark::RegisterBenchmark(name.c_str(),
                                 [make](benchmark::State &state) {
                                     // The loop body runs once, as Iterations(1) sets; the
                                     // repetition is in the rounds within timeAction().
                                     for (auto _ : state) {
                                         try {
                                             timeAction(state, make);
                                         } catch (const std::exception &e) {
                                             // An exception must not leave the callback, or it
                                             // would end the whole run instead of failing this
                                             // benchmark.
                                             fail(state, QString::fromUtf8(e.what()));
                                         }
                                     }
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench
