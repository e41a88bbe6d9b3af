#include "bench/baresqlite.h"
#include "bench/bigschool.h"
#include "core/cohortsemester.h"
#include "core/module1.h"
#include "courses/planstore.h"
#include "platform/ui/choice.h"
#include "scores/frmcj2.h"

#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

// Score entry over the big school: the plan look-up that every choice of class or semester and every
// save makes, and "确定" until the entry is cleared for the next student; each beside the same
// statements on the bare SQLite C API.
namespace {

// An exam type no demo score has: every save under it can be undone without touching the school's
// own rows.
const QString benchType = QStringLiteral("基准测验");

struct Desk
{
    QString className; // the class whose plan has the most courses
    QString semester;  // that plan's semester
    QString number;    // the class's first student
    int courses = 0;
};

const Desk &desk()
{
    static const Desk made = [] {
        bench::bigSchoolFile();
        auto plan = Module1::runsql(
            db::Query("select class.班级, classkecheng.学期, count(*) from classkecheng inner join class on "
                      "class.年级 = classkecheng.年级 and class.专业 = classkecheng.专业 and class.年制 = "
                      "classkecheng.年制 group by class.班级, classkecheng.学期 order by 3 desc, 1 limit 1"));
        Desk d{plan->text(0), plan->text(1), {}, plan->value(2).toInt()};
        d.number = Module1::runsql(
                       db::Query(QStringLiteral("select min(学号) from xj where 班级 = ?"), {d.className}))
                       ->text(0);
        return d;
    }();
    return made;
}

void removeBenchScores()
{
    Module1::runsql(db::Query(QStringLiteral("delete from cj where 类型 = ?"), {benchType}));
}

void PlanLookup(benchmark::State &state)
{
    const Desk &d = desk();
    qsizetype courses = 0;
    for (auto _ : state)
        courses = courses::plannedCourses(d.className, d.semester).size();
    state.counters["courses"] = double(courses);
}
BENCHMARK(PlanLookup)->Unit(benchmark::kMillisecond);

void BarePlanLookup(benchmark::State &state)
{
    const Desk &d = desk();
    const db::Query lookup =
        keyedRowsOfClass(QStringLiteral("classkecheng"), QStringLiteral("课程名称"), d.className, d.semester);
    bench::BareSqlite bare(bench::bigSchoolFile());
    int courses = 0;
    for (auto _ : state)
        courses = bare.readAll(lookup.text, {d.semester, d.className, d.className, d.className},
                               bench::BareSqlite::Fields::QStrings);
    state.counters["courses"] = courses;
}
BENCHMARK(BarePlanLookup)->Unit(benchmark::kMillisecond);

// The whole of "确定": the class check, the duplicate check, the plan read again, the scores
// checked, one transaction of a row per course, the entry cleared.
void ScoreEntrySaveToCleared(benchmark::State &state)
{
    const Desk &d = desk();
    frmcj2 form;
    form.show();
    form.Combo1->addItem(d.semester);
    form.Combo1->setCurrentIndex(0);
    form.Combo3->addItem(benchType);
    form.Combo2->addItem(d.className);
    form.Combo2->choose(0);
    for (auto _ : state) {
        state.PauseTiming();
        removeBenchScores();
        form.Combo4->setEditText(d.number);
        form.Text1[0]->setText(QStringLiteral("85.5"));
        state.ResumeTiming();
        form.Command1->click();
    }
    const int saved =
        Module1::runsql(db::Query(QStringLiteral("select count(*) from cj where 类型 = ?"), {benchType}))
            ->value(0)
            .toInt();
    removeBenchScores();
    state.counters["courses"] = form.kechengnum;
    if (saved != d.courses || !form.Combo4->currentText().isEmpty())
        state.SkipWithError("not saved");
}
BENCHMARK(ScoreEntrySaveToCleared)->Unit(benchmark::kMillisecond);

// The same statements on a connection of its own that may write, with the program's durability.
class BareWriter
{
public:
    explicit BareWriter(const QString &file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &connection_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark database");
        run("pragma synchronous = full", {});
    }
    ~BareWriter() { sqlite3_close(connection_); }
    BareWriter(const BareWriter &) = delete;
    BareWriter &operator=(const BareWriter &) = delete;

    // Steps the statement to its end; the number of rows it gave.
    int run(const char *statement, const QVariantList &values)
    {
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v2(connection_, statement, -1, &prepared, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(connection_));
        QList<QByteArray> texts;
        for (int i = 0; i < values.size(); ++i) {
            if (values[i].typeId() == QMetaType::Double) {
                sqlite3_bind_double(prepared, i + 1, values[i].toDouble());
                continue;
            }
            texts << values[i].toString().toUtf8();
            sqlite3_bind_text(prepared, i + 1, texts.last().constData(), int(texts.last().size()),
                              SQLITE_STATIC);
        }
        int rows = 0;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(prepared)) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(prepared);
        if (step != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(connection_));
        return rows;
    }

private:
    sqlite3 *connection_ = nullptr;
};

void BareSaveScores(benchmark::State &state)
{
    const Desk &d = desk();
    BareWriter bare(bench::bigSchoolFile());
    const db::Query lookup =
        keyedRowsOfClass(QStringLiteral("classkecheng"), QStringLiteral("课程名称"), d.className, d.semester);
    const QByteArray planText = lookup.text.toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        bare.run("delete from cj where 类型 = ?", {benchType});
        state.ResumeTiming();
        bare.run("select 学号 from xj where 学号 = ? and 班级 = ?", {d.number, d.className});
        bare.run("select 学号 from cj where 学号 = ? and 学期 = ? and 类型 = ?",
                 {d.number, d.semester, benchType});
        const int courses = bare.run(planText.constData(), lookup.values);
        bare.run("begin", {});
        for (int k = 0; k < courses; ++k)
            bare.run("insert into cj values (?, ?, ?, ?, ?)",
                     {d.number, d.semester, benchType, QStringLiteral("课程%1").arg(k), 85.5});
        bare.run("commit", {});
    }
    bare.run("delete from cj where 类型 = ?", {benchType});
}
BENCHMARK(BareSaveScores)->Unit(benchmark::kMillisecond);

} // namespace
