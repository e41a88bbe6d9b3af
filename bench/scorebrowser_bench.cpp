#include "bench/baresqlite.h"
#include "bench/bigschool.h"
#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "platform/ui/choice.h"
#include "platform/ui/screen.h"
#include "scores/frmcj1.h"
#include "scores/scorestore.h"
#include "scores/scoretable.h"

#include <QCoreApplication>
#include <QMdiArea>

#include <benchmark/benchmark.h>

// The score browser over the large school (about a million score rows): the fill the operator waits
// for after each choice, for the class, semester and exam type with the most score rows, and the
// opening of the window, beside the same statement on the bare SQLite C API; and saving one
// student's entry.
namespace {

struct Choice
{
    QString grade;
    QString className;
    QString semester;
    QString type;
    int students = 0;
    int rows = 0;
};

// The generated school of 10,000 students holds fewer score rows than a school that has kept its
// scores for years: earlier terms' rows of the same students are added until there are a million,
// so the look-ups search indexes of that size.
void growToAMillionScores()
{
    constexpr qint64 wanted = 1000000;
    auto counted = Module1::runsql(db::Query("select count(*), max(rowid) from cj"));
    qint64 rows = counted->value(0).toLongLong();
    const qint64 generated = counted->value(1).toLongLong();
    db::Transaction transaction;
    for (int yearsBack = 10; rows < wanted; yearsBack += 10) {
        Module1::runsql(
            db::Query(QStringLiteral("insert into cj select 学号, ? || 学期, 类型, 课程名称, 分数 from cj "
                                     "where rowid <= ? limit ?"),
                      {QStringLiteral("%1年前").arg(yearsBack), generated, wanted - rows}));
        rows += qMin(generated, wanted - rows);
    }
    transaction.commit();
}

// The school's plans have fewer than ten courses a term: the class gets scores of further courses
// until each student has ten, as a longer plan would have stored them.
void topUpToTenCourses(Choice &c)
{
    constexpr int courses = 10;
    const int missing = courses - c.rows / c.students;
    if (missing <= 0)
        return;
    QList<QVariantList> added;
    for (const QString &number : columnTexts(db::Query(
             QStringLiteral("select distinct cj.学号 from cj inner join xj on xj.学号 = cj.学号 where "
                            "xj.班级 = ? and cj.学期 = ? and cj.类型 = ?"),
             {c.className, c.semester, c.type})))
        for (int i = 0; i < missing; ++i)
            added << QVariantList{number, c.semester, c.type, QStringLiteral("选修课%1").arg(i + 1),
                                  55.0 + 5 * i};
    db::Transaction transaction;
    if (appendRows(QStringLiteral("cj"), added) && transaction.commit())
        c.rows += int(added.size());
}

const Choice &largestClassScores()
{
    static const Choice chosen = [] {
        bench::bigSchoolFile();
        growToAMillionScores();
        auto found = Module1::runsql(db::Query(
            "select class.年级, xj.班级, cj.学期, cj.类型, count(distinct cj.学号), count(*) from cj "
            "inner join xj on xj.学号 = cj.学号 inner join class on class.班级 = xj.班级 "
            "group by xj.班级, cj.学期, cj.类型 order by 6 desc limit 1"));
        Choice c{found->text(0), found->text(1),          found->text(2),
                 found->text(3), found->value(4).toInt(), found->value(5).toInt()};
        topUpToTenCourses(c);
        return c;
    }();
    return chosen;
}

void countScores(benchmark::State &state)
{
    static const int all = Module1::runsql(db::Query("select count(*) from cj"))->value(0).toInt();
    state.counters["all_score_rows"] = all;
    state.counters["students"] = largestClassScores().students;
    state.counters["score_rows"] = largestClassScores().rows;
}

// The browser showing that choice; a choice in the exam type box reruns clear and fill.
void ScoreBrowserFill(benchmark::State &state)
{
    const Choice &c = largestClassScores();
    Frmcj1 browser;
    browser.resize(1000, 600);
    browser.show();
    browser.Combo1[0]->chooseText(c.grade);
    browser.Combo1[1]->chooseText(c.className);
    browser.Combo1[2]->chooseText(c.semester);
    browser.Combo1[3]->chooseText(c.type);
    const int type = browser.Combo1[3]->currentIndex();
    for (auto _ : state) {
        browser.Combo1[3]->choose(type);
        QCoreApplication::processEvents();
    }
    countScores(state);
}
BENCHMARK(ScoreBrowserFill)->Unit(benchmark::kMillisecond);

// The statement and the table worked out from it, without the grid.
void ScoreTableRead(benchmark::State &state)
{
    const Choice &c = largestClassScores();
    for (auto _ : state)
        benchmark::DoNotOptimize(scores::readScoreTable(c.className, c.semester, c.type));
    countScores(state);
}
BENCHMARK(ScoreTableRead)->Unit(benchmark::kMillisecond);

void BareScoreTableQuery(benchmark::State &state, bench::BareSqlite::Fields fields)
{
    const Choice &c = largestClassScores();
    const db::Query statement = scores::scoreTableQuery(c.className, c.semester, c.type);
    bench::BareSqlite bare(bench::bigSchoolFile());
    int rows = 0;
    for (auto _ : state)
        rows = bare.readAll(statement.text, {c.className, c.semester, c.type}, fields);
    state.counters["score_rows"] = rows;
}
BENCHMARK_CAPTURE(BareScoreTableQuery, pointers, bench::BareSqlite::Fields::Pointers)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareScoreTableQuery, qstrings, bench::BareSqlite::Fields::QStrings)
    ->Unit(benchmark::kMillisecond);

// From the menu command to the window on screen: its load (grade, class, semester and exam type
// each chosen, every choice filling the grid) and its first activation, in the term the school is in.
void ScoreBrowserOpen(benchmark::State &state)
{
    bench::bigSchoolFile();
    Clock::setFixed(QDateTime(QDate(2026, 11, 10), QTime(9, 0)));
    QMdiArea area;
    area.resize(1100, 700);
    area.show();
    ui::ScreenRegistry::setArea(&area);
    for (auto _ : state) {
        Frmcj1 *browser = ui::ScreenRegistry::open<Frmcj1>();
        QCoreApplication::processEvents();
        state.PauseTiming();
        browser->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    Clock::reset();
}
BENCHMARK(ScoreBrowserOpen)->Unit(benchmark::kMillisecond);

// One student's entry of ten courses in one transaction; the rows go again between runs.
void SaveOneStudentsScores(benchmark::State &state)
{
    bench::bigSchoolFile();
    scores::StudentScores entry{.number = QStringLiteral("99999"),
                                .semester = QStringLiteral("2026---2027年级第一学期"),
                                .type = QStringLiteral("期末考试"),
                                .courses = {}};
    for (int i = 0; i < 10; ++i)
        entry.courses.push_back({QStringLiteral("课程%1").arg(i), 60.0 + i});
    const db::Query removeEntry(QStringLiteral("delete from cj where 学号 = ?"), {entry.number});
    for (auto _ : state) {
        if (scores::saveScores(entry) != Saved::Written)
            state.SkipWithError("the entry was not saved");
        state.PauseTiming();
        Module1::runsql(removeEntry);
        state.ResumeTiming();
    }
}
BENCHMARK(SaveOneStudentsScores)->Unit(benchmark::kMillisecond);

} // namespace
