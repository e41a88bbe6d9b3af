#include "bench/actions.h"

#include "bench/baresqlite.h"
#include "bench/bigschool.h"
#include "bench/statementlog.h"
#include "platform/ui/screen.h"

#include <QCoreApplication>
#include <QMdiArea>

#include <benchmark/benchmark.h>

namespace bench {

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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void addAction(const std::string &name, std::function<Action()> make, int repetitions)
{
    const auto program = [make](benchmark::State &state) {
        bigSchoolFile();
        area();
        Action action = make();
        settle();
        for (auto _ : state) {
            action.run();
            QCoreApplication::processEvents();
            state.PauseTiming();
            action.undo();
            settle();
            state.ResumeTiming();
        }
    };
    const auto bare = [make](benchmark::State &state) {
        bigSchoolFile();
        area();
        Action action = make();
        settle();
        statementlog::start();
        action.run();
        QCoreApplication::processEvents();
        const QStringList statements = statementlog::stop();
        action.undo();
        settle();
        BareSqlite connection(bigSchoolFile(), BareSqlite::Mode::ReadWrite);
        int rows = 0;
        for (auto _ : state) {
            rows = connection.replay(statements);
            state.PauseTiming();
            action.undo();
            state.ResumeTiming();
        }
        state.counters["statements"] = double(statements.size());
        state.counters["rows"] = rows;
    };
    addPair(name, program, bare, repetitions);
}

void addPair(const std::string &name, Timed program, Timed bare, int repetitions)
{
    for (const auto &[suffix, function] :
         {std::pair{std::string(), program}, std::pair{std::string("/bare"), bare}})
        if (function)
            benchmark::RegisterBenchmark((name + suffix).c_str(), function)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.1)
                ->Repetitions(repetitions)
                ->ReportAggregatesOnly(true);
}

} // namespace bench
