#include "bench/bigschool.h"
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
// starts. Without PGHOST the benchmark says so and measures nothing.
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

void StudentBrowserGradeFillOnServer(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("PGHOST")) {
        state.SkipWithError("no PostgreSQL server: set PGHOST (and PGDATABASE, PGUSER)");
        return;
    }
    static ServerSchool school;
    const QString fileDirectory = QFileInfo(bench::bigSchoolFile()).path();
    Module1::setProgramDir(school.directory.path());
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
