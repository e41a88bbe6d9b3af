/*
 * Collects wall and CPU times per side name and turns them into benchmark counters. A caller times
 * a step with time(), or calls start() and then lap() as often as needed, and report() summarises
 * what was gathered. The failure flag is shared by the whole process and is never reset, so one
 * fail() decides the result of anyFailed().
 */
#include "bench/rounds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {
namespace {

bool failed = false;

double milliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

bool smoke()
{
    static const bool asked = !qEnvironmentVariableIsEmpty("QUORVANE_BENCH_SMOKE");
    return asked;
}

int rounds()
{
    if (smoke())
        return 1;
    // The growth runs over very small and very large schools take fewer.
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUORVANE_BENCH_ROUNDS", &ok);
    // Unset, non-numeric, zero or negative values all give 21.
    return ok && asked > 0 ? asked : 21;
}

void Rounds::start()
{
    startWall_ = milliseconds(CLOCK_MONOTONIC);
    startCpu_ = milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

void Rounds::lap(const std::string &side)
{
    // Clocks are read in the reverse order of start(), so the CPU interval lies within the wall
    // interval.
    const double cpu = milliseconds(CLOCK_PROCESS_CPUTIME_ID) - startCpu_;
    const double wall = milliseconds(CLOCK_MONOTONIC) - startWall_;
    Times &times = sides_[side];
    times.wall.push_back(wall);
    times.cpu.push_back(cpu);
}

void Rounds::time(const std::string &side, const std::function<void()> &step)
{
    start();
    step();
    lap(side);
}

void Rounds::report(benchmark::State &state) const
{
    for (const auto &[side, times] : sides_)
        for (const auto &[clock, values] : {std::pair{"wall", times.wall}, std::pair{"cpu", times.cpu}}) {
            std::vector<double> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            const std::string name = side + "_" + clock + "_ms";
            state.counters[name + "_min"] = sorted.front();
            // With 21 values this is index 10, the middle one; with an even count, the upper of
            // the middle two.
            state.counters[name + "_median"] = sorted[sorted.size() / 2];
            state.counters[name + "_max"] = sorted.back();
        }
}

void fail(benchmark::State &state, const QString &reason)
{
    failed = true;
    const std::string text = reason.toStdString();
    std::fprintf(stderr, "benchmark failed: %s\n", text.c_str());
    state.SkipWithError(text.c_str());
}

bool anyFailed()
{
    return failed;
}

} // namespace bench
