#include "bench/actions.h"
#include "bench/bigschool.h"
#include "bench/rounds.h"
#include "bench/serverschool.h"
#include "core/module1.h"
#include "platform/ui/keyedtree.h"
#include "students/form3.h"

#include <QApplication>
#include <QFileInfo>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

// The student browser's fill of the largest grade on a PostgreSQL server, beside the same fill on
// xs.mdb (StudentBrowserGradeFill), over the big school copied to the server the PostgreSQL
// environment names (serverschool.h). Without PGHOST it is not run.
namespace {

QTreeWidgetItem *gradeNode(ui::KeyedTree *tree, const QString &grade)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == grade)
            return tree->topLevelItem(i);
    return nullptr;
}

// The fill and its repaint in one browser on each, in turn.
struct Browser
{
    Browser()
    {
        form.resize(1000, 600);
        form.show();
        form.tree();
        form.TreeView1->setCurrentItem(gradeNode(form.TreeView1, bench::largestGrade()));
    }
    void fill()
    {
        emit form.TreeView1->treeDoubleClicked();
        QCoreApplication::processEvents();
    }
    Form3 form;
};

void StudentBrowserGradeFillOnServer(benchmark::State &state)
{
    static bench::ServerSchool school;
    const QString fileDirectory = QFileInfo(bench::bigSchoolFile()).path();
    bench::Rounds rounds;
    for (auto _ : state) {
        school.use();
        Browser onServer;
        Module1::setProgramDir(fileDirectory);
        Browser onFile;
        for (int round = 0; round < bench::rounds(); ++round) {
            school.use();
            rounds.time("server", [&] { onServer.fill(); });
            Module1::setProgramDir(fileDirectory);
            rounds.time("file", [&] { onFile.fill(); });
        }
        if (bench::shownRows(onServer.form.MSF1) != bench::studentsOfLargestGrade())
            bench::fail(state, QStringLiteral("the server's browser does not show the grade"));
    }
    rounds.report(state);
    state.counters["students"] = bench::studentsOfLargestGrade();
}

// Only where a server is named: a benchmark that cannot run is no figure.
const bool registered = [] {
    if (!qEnvironmentVariableIsEmpty("PGHOST"))
        benchmark::RegisterBenchmark("StudentBrowser/fill_largest_grade_on_server",
                                     StudentBrowserGradeFillOnServer)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
