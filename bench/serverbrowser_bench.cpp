#include "bench/actions.h"
#include "bench/bigschool.h"
#include "bench/rounds.h"
#include "core/module1.h"
#include "platform/db/database.h"
#include "platform/ui/keyedtree.h"
#include "students/form3.h"
#include "tools/serverdatabase.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <unistd.h>

// The student browser's fill of the largest grade on a PostgreSQL server, beside the same fill on
// xs.mdb (StudentBrowserGradeFill): the big school is copied into a schema of its own on the server
// the PostgreSQL environment names (PGHOST, PGDATABASE, PGUSER), e.g. the one scripts/server-tests.sh
// starts. Without PGHOST it is not run.
namespace {

struct ServerSchool
{
    QTemporaryDir directory; // the program directory whose quorvane.ini names the server
    db::Location server;

    ServerSchool()
    {
        server.engine = db::Location::Engine::Postgresql;
        db::Database &database = db::Database::shared();
        database.setLocation(server);
        const QString schema = QStringLiteral("bench_%1").arg(::getpid());
        database.execute(db::Query(QStringLiteral("drop schema if exists %1 cascade").arg(schema)));
        database.execute(db::Query(QStringLiteral("create schema %1").arg(schema)));
        server.schema = schema;
        copyToServer(bench::bigSchoolFile(), server);
        QFile ini(directory.filePath(QStringLiteral("quorvane.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[database]\nengine=postgresql\nschema=" + schema.toUtf8() + "\n");
    }
    ~ServerSchool()
    {
        db::Database &database = db::Database::shared();
        database.setLocation([this] {
            db::Location any = server;
            any.schema.clear();
            return any;
        }());
        database.execute(db::Query(QStringLiteral("drop schema %1 cascade").arg(server.schema)));
        database.close();
    }
};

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
    static ServerSchool school;
    const QString fileDirectory = QFileInfo(bench::bigSchoolFile()).path();
    bench::Rounds rounds;
    for (auto _ : state) {
        Module1::setProgramDir(school.directory.path());
        Browser onServer;
        Module1::setProgramDir(fileDirectory);
        Browser onFile;
        for (int round = 0; round < bench::rounds(); ++round) {
            Module1::setProgramDir(school.directory.path());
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
