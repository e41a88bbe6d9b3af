#include "bench/bigschool.h"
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
// environment names. Without PGHOST the benchmark says so and measures nothing.
namespace {

QTreeWidgetItem *gradeNode(ui::KeyedTree *tree, const QString &grade)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == grade)
            return tree->topLevelItem(i);
    return nullptr;
}

void StudentBrowserGradeFillOnServer(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("PGHOST")) {
        state.SkipWithError("no PostgreSQL server: set PGHOST (and PGDATABASE, PGUSER)");
        return;
    }
    static bench::ServerSchool school;
    const QString fileDirectory = QFileInfo(bench::bigSchoolFile()).path();
    school.use();
    {
        Form3 browser;
        browser.resize(1000, 600);
        browser.show();
        browser.tree();
        browser.TreeView1->setCurrentItem(gradeNode(browser.TreeView1, bench::largestGrade()));
        for (auto _ : state)
            emit browser.TreeView1->treeDoubleClicked();
        QCoreApplication::processEvents();
    }
    state.counters["students"] = bench::studentsOfLargestGrade();
    // The benchmarks after this one read xs.mdb again.
    Module1::setProgramDir(fileDirectory);
}
BENCHMARK(StudentBrowserGradeFillOnServer)->Unit(benchmark::kMillisecond);

} // namespace
