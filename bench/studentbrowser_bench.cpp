#include "bench/baresqlite.h"
#include "bench/bigschool.h"
#include "bench/statementlog.h"
#include "core/module1.h"
#include "platform/msgbox.h"
#include "platform/ui/keyedtree.h"
#include "reports/dataenv1.h"
#include "students/form3.h"

#include <QApplication>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

// The student browser over a school of 10,000 students: what the operator waits for after
// double-clicking the largest grade, and the rows "打印全部记录" prints, each beside the same
// statement on the bare SQLite C API.
namespace {

QTreeWidgetItem *gradeNode(ui::KeyedTree *tree, const QString &grade)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == grade)
            return tree->topLevelItem(i);
    return nullptr;
}

// The node query of the largest grade, as the browser builds it on a double-click.
db::Query gradeQuery()
{
    bench::bigSchoolFile();
    Form3 browser;
    browser.tree();
    browser.TreeView1->setCurrentItem(gradeNode(browser.TreeView1, bench::largestGrade()));
    emit browser.TreeView1->treeDoubleClicked();
    return browser.printstr;
}

// Tree double-click on the grade: the node query, the header and the grid fill; with the repaint
// of the visible cells that follows when the handler returns, or without it.
enum class Repaint { No, Yes };

void StudentBrowserGradeFill(benchmark::State &state, Repaint repaint)
{
    bench::bigSchoolFile();
    Form3 browser;
    browser.resize(1000, 600);
    browser.show();
    browser.tree();
    browser.TreeView1->setCurrentItem(gradeNode(browser.TreeView1, bench::largestGrade()));
    for (auto _ : state) {
        emit browser.TreeView1->treeDoubleClicked();
        if (repaint == Repaint::Yes)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    state.counters["students"] = bench::studentsOfLargestGrade();
}
BENCHMARK_CAPTURE(StudentBrowserGradeFill, fill, Repaint::No)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StudentBrowserGradeFill, fill_and_repaint, Repaint::Yes)->Unit(benchmark::kMillisecond);

// The classes in pinyin order, as the browser sorts them, or by code point: what that order costs.
enum class ClassOrder { Pinyin, CodePoint };

void BareGradeQuery(benchmark::State &state, bench::BareSqlite::Fields fields, ClassOrder order)
{
    db::Query statement = gradeQuery();
    if (order == ClassOrder::CodePoint)
        statement.text.remove(QStringLiteral(" collate pinyin"));
    QStringList values;
    for (const QVariant &value : statement.values)
        values << value.toString();
    bench::BareSqlite bare(bench::bigSchoolFile());
    int rows = 0;
    for (auto _ : state)
        rows = bare.readAll(statement.text, values, fields);
    state.counters["students"] = rows;
}
BENCHMARK_CAPTURE(BareGradeQuery, pointers, bench::BareSqlite::Fields::Pointers, ClassOrder::Pinyin)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareGradeQuery, qstrings, bench::BareSqlite::Fields::QStrings, ClassOrder::Pinyin)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareGradeQuery, pointers_by_code_point, bench::BareSqlite::Fields::Pointers,
                  ClassOrder::CodePoint)
    ->Unit(benchmark::kMillisecond);

// The same statement through the program's data layer alone: what the fill costs before the grid.
void DataLayerGradeQuery(benchmark::State &state)
{
    const db::Query statement = gradeQuery();
    for (auto _ : state) {
        auto set = Module1::runsql(statement);
        for (; !set->eof(); set->moveNext())
            for (int i = 0; i < 13; ++i)
                benchmark::DoNotOptimize(set->value(i));
    }
}
BENCHMARK(DataLayerGradeQuery)->Unit(benchmark::kMillisecond);

// The report's result set for all students, every field the report prints read by name.
void PrintAllRows(benchmark::State &state)
{
    bench::bigSchoolFile();
    QStringList printed;
    for (const char *column : {"学号", "姓名", "性别", "班级", "出生年月", "专业", "家庭住址", "邮政编码",
                               "联系电话", "入学时间", "备注"})
        printed << QString::fromUtf8(column);
    reports::Command &command = reports::DataEnv1::shared().Command1;
    int rows = 0;
    for (auto _ : state) {
        command.close();
        command.open(command.designStatement());
        rows = 0;
        for (db::RecordSet &set = command.rs(); !set.eof(); set.moveNext(), ++rows)
            for (const QString &column : printed)
                benchmark::DoNotOptimize(set.text(column));
    }
    command.close();
    state.counters["students"] = rows;
}
BENCHMARK(PrintAllRows)->Unit(benchmark::kMillisecond);

void BarePrintAllQuery(benchmark::State &state, bench::BareSqlite::Fields fields)
{
    bench::BareSqlite bare(bench::bigSchoolFile());
    const QString statement = reports::DataEnv1::shared().Command1.designStatement().text;
    int rows = 0;
    for (auto _ : state)
        rows = bare.readAll(statement, {}, fields);
    state.counters["students"] = rows;
}
BENCHMARK_CAPTURE(BarePrintAllQuery, pointers, bench::BareSqlite::Fields::Pointers)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BarePrintAllQuery, qstrings, bench::BareSqlite::Fields::QStrings)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::statementlog::install();
    QApplication app(argc, argv);
    // The actions are timed as the operator's answers come: OK to every question.
    msg::setHandler([](const msg::Message &) { return msg::Answer::Ok; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
