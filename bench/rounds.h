#pragma once

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchmark {
class State;
} // namespace benchmark

// The sides of one comparison timed in turn, round after round, so that whatever else the machine
// does falls on every side alike; each side's wall and CPU time kept for min, median and max.
namespace bench {

// 21 rounds (or QUORVANE_BENCH_ROUNDS), or one in the smoke run (QUORVANE_BENCH_SMOKE set), which
// only checks that every benchmark runs and reads what it should.
int rounds();
bool smoke();

class Rounds
{
public:
    // Starts a timing; lap(side) ends it for that side, and the next lap measures from the same start,
    // so that a handler and the handler with its repaint come from one run.
    void start();
    void lap(const std::string &side);
    // One timing of the step under that side's name.
    void time(const std::string &side, const std::function<void()> &step);

    // Each side's wall_ms and cpu_ms, min, median and max, as counters of the benchmark.
    void report(benchmark::State &state) const;

private:
    struct Times
    {
        std::vector<double> wall;
        std::vector<double> cpu;
    };
    std::map<std::string, Times> sides_;
    double startWall_ = 0;
    double startCpu_ = 0;
};

// Marks the benchmark failed with the reason, and the whole run with it: the program exits with an
// error once every benchmark has run, so a screen that shows nothing or a side that fails is never
// a figure in the table.
void fail(benchmark::State &state, const QString &reason);
bool anyFailed();

} // namespace bench
