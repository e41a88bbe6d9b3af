#include "bench/rounds.h"
#include "bench/statementlog.h"
#include "platform/msgbox.h"
#include "platform/ui/look.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::statementlog::install();
    QApplication app(argc, argv);
    // The program's faces and its Chinese locale: the texts are shaped and the dates written as the
    // operator sees them.
    ui::installFonts();
    ui::useChineseLocale();
    // The actions are timed as the operator's answers come: OK to every question.
    msg::setHandler([](const msg::Message &) { return msg::Answer::Ok; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return bench::anyFailed() ? 1 : 0;
}
