#include "bench/baresqlite.h"
#include "bench/bigschool.h"
#include "core/module1.h"
#include "payments/frmjf1.h"
#include "payments/frmjf2.h"
#include "payments/frmjf3.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

// The fee counter over the big school: choosing a class until the entry is ready, "确定" until the
// entry is cleared, the payment browser's fill for the class with the most years of payments, and a
// correction in the payment detail; each beside the same statements on the bare SQLite C API.
namespace {

// A semester no demo payment uses, with a setting for the bench class's cohort: every save in it
// can be undone without touching the school's own rows.
const QString benchSemester = QStringLiteral("2099---2100年度第一学期");

struct Counter
{
    QString className;
    QString semester; // one with a setting for the class
    QString number;   // the class's first student
};

Counter &counter()
{
    static Counter made = [] {
        bench::bigSchoolFile();
        Counter c;
        auto rows = Module1::runsql(
            db::Query("select xj.班级, count(distinct jf.学期) from jf inner join xj on jf.学号 = xj.学号 "
                      "group by xj.班级 order by 2 desc, 1 limit 1"));
        c.className = rows->text(0);
        auto setting = Module1::runsql(db::Query(
            QStringLiteral(
                "select xuefei.学期, class.年级, class.专业, class.年制 from xuefei inner join class on "
                "xuefei.年级 = class.年级 and xuefei.专业 = class.专业 and xuefei.年制 = class.年制 "
                "where class.班级 = ? order by xuefei.学期 desc"),
            {c.className}));
        c.semester = setting->text(0);
        Module1::runsql(db::Query(QStringLiteral("insert into xuefei values (?, ?, ?, ?, 2500)"),
                                  {setting->text(1), setting->text(2), setting->text(3), benchSemester}));
        c.number = Module1::runsql(
                       db::Query(QStringLiteral("select min(学号) from xj where 班级 = ?"), {c.className}))
                       ->text(0);
        Module1::curuser = QStringLiteral("bench");
        return c;
    }();
    return made;
}

void PaymentEntryClassToReady(benchmark::State &state)
{
    const Counter &c = counter();
    Frmjf1 form;
    form.show();
    form.Combo1->addItem(c.semester);
    form.Combo1->setCurrentIndex(0);
    form.Combo2->addItems({QStringLiteral("-"), c.className});
    for (auto _ : state)
        form.Combo2->choose(1);
    state.counters["numbers"] = form.Combo4->count();
    if (form.Text2->text().isEmpty() || form.Text1[0]->text().isEmpty())
        state.SkipWithError("entry not ready");
}
BENCHMARK(PaymentEntryClassToReady)->Unit(benchmark::kMillisecond);

void BareClassToReady(benchmark::State &state)
{
    const Counter &c = counter();
    bench::BareSqlite bare(bench::bigSchoolFile());
    const auto P = bench::BareSqlite::Fields::QStrings;
    for (auto _ : state) {
        bare.readAll(QStringLiteral("select distinct 学号 from xj where 班级 = ? order by 学号"),
                     {c.className}, P);
        bare.readAll(QStringLiteral("select distinct 姓名 from xj where 学号 = ?"), {c.number}, P);
        bare.readAll(QStringLiteral("select 学号, sum(欠费) from jf where 学号 = ? group by 学号"),
                     {c.number}, P);
        bare.readAll(
            QStringLiteral(
                "select 学费 from xuefei where 学期 = ? and 专业 = (select 专业 from class where 班级 = ?) "
                "and 年制 = (select 年制 from class where 班级 = ?) and 年级 = (select 年级 from "
                "class where 班级 = ?)"),
            {c.semester, c.className, c.className, c.className}, P);
    }
}
BENCHMARK(BareClassToReady)->Unit(benchmark::kMillisecond);

void PaymentEntrySaveToCleared(benchmark::State &state)
{
    const Counter &c = counter();
    Frmjf1 form;
    form.show();
    form.Combo1->addItem(benchSemester);
    form.Combo1->setCurrentIndex(0);
    form.Combo2->addItem(c.className);
    form.Combo2->choose(0);
    for (auto _ : state) {
        state.PauseTiming();
        Module1::runsql(db::Query(QStringLiteral("delete from jf where 学期 = ?"), {benchSemester}));
        form.Combo4->setEditText(c.number);
        form.Text1[1]->setText(QStringLiteral("2000"));
        state.ResumeTiming();
        form.Command1->click();
    }
    Module1::runsql(db::Query(QStringLiteral("delete from jf where 学期 = ?"), {benchSemester}));
    if (!form.Combo4->currentText().isEmpty())
        state.SkipWithError("not saved");
}
BENCHMARK(PaymentEntrySaveToCleared)->Unit(benchmark::kMillisecond);

void BareSave(benchmark::State &state)
{
    const Counter &c = counter();
    bench::BareSqlite bare(bench::bigSchoolFile(), bench::BareSqlite::Mode::ReadWrite);
    const auto P = bench::BareSqlite::Fields::QStrings;
    for (auto _ : state) {
        state.PauseTiming();
        bare.readAll(QStringLiteral("delete from jf where 学期 = ?"), {benchSemester}, P);
        state.ResumeTiming();
        bare.readAll(QStringLiteral("select 学号 from xj where 学号 = ? and 班级 = ?"),
                     {c.number, c.className}, P);
        bare.readAll(QStringLiteral("select 学号 from jf where 学号 = ? and 学期 = ?"),
                     {c.number, benchSemester}, P);
        bare.readAll(
            QStringLiteral(
                "select 学费 from xuefei where 学期 = ? and 专业 = (select 专业 from class where 班级 = ?) "
                "and 年制 = (select 年制 from class where 班级 = ?) and 年级 = (select 年级 from "
                "class where 班级 = ?)"),
            {benchSemester, c.className, c.className, c.className}, P);
        bare.readAll(QStringLiteral("select 学号, sum(欠费) from jf where 学号 = ? group by 学号"),
                     {c.number}, P);
        bare.readAll(QStringLiteral("begin"), {}, P);
        bare.readAll(QStringLiteral("insert into jf values (?, ?, 2000, 500, '2024-10-08', 'bench')"),
                     {c.number, benchSemester}, P);
        bare.readAll(QStringLiteral("commit"), {}, P);
    }
    bare.readAll(QStringLiteral("delete from jf where 学期 = ?"), {benchSemester}, P);
}
BENCHMARK(BareSave)->Unit(benchmark::kMillisecond);

void PaymentBrowserFill(benchmark::State &state)
{
    const Counter &c = counter();
    frmjf2 browser;
    browser.classtxt = c.className;
    for (auto _ : state)
        browser.xuefeidata();
    state.counters["rows"] = browser.MSF1->rows() - 20;
    state.counters["semesters"] =
        double(Module1::runsql(db::Query(QStringLiteral("select count(distinct 学期) from jf where 学号 in "
                                                        "(select 学号 from xj where 班级 = ?)"),
                                         {c.className}))
                   ->value(0)
                   .toInt());
}
BENCHMARK(PaymentBrowserFill)->Unit(benchmark::kMillisecond);

void BareBrowserFill(benchmark::State &state)
{
    const Counter &c = counter();
    frmjf2 browser;
    browser.classtxt = c.className;
    browser.xuefeidata();
    const QString semester = browser.maxx;
    bench::BareSqlite bare(bench::bigSchoolFile());
    const auto P = bench::BareSqlite::Fields::QStrings;
    for (auto _ : state) {
        bare.readAll(
            QStringLiteral("select max(学期) from jf where 学号 in (select 学号 from xj where 班级 = ?)"),
            {c.className}, P);
        bare.readAll(
            QStringLiteral("select jf.学号, xj.姓名, xj.班级, jf.学期, jf.交费, jf.欠费, jf.日期, jf.操作员 "
                           "from jf inner join xj on jf.学号 = xj.学号 where jf.学期 = ? and xj.班级 = ? "
                           "order by jf.学号, jf.日期"),
            {semester, c.className}, P);
        bare.readAll(QStringLiteral(
                         "select 学号, sum(欠费) from jf where 学号 in (select 学号 from xj where 班级 = ?) "
                         "group by 学号"),
                     {c.className}, P);
    }
}
BENCHMARK(BareBrowserFill)->Unit(benchmark::kMillisecond);

void PaymentDetailCorrection(benchmark::State &state)
{
    const Counter &c = counter();
    frmjf2 browser;
    browser.classtxt = c.className;
    browser.xuefeidata();
    browser.MSF1->setRow(1);
    Frmjf3 detail(browser.MSF1, &browser);
    detail.show();
    for (auto _ : state) {
        detail.MSF1->setRow(1);
        detail.MSF1->setCol(5);
        emit detail.MSF1->cellDoubleClicked(1, 5);
        QTest::keyClick(detail.Text2, Qt::Key_Return);
    }
    if (detail.Text2->isVisible())
        state.SkipWithError("not written");
}
BENCHMARK(PaymentDetailCorrection)->Unit(benchmark::kMillisecond);

void BareCorrection(benchmark::State &state)
{
    const Counter &c = counter();
    bench::BareSqlite bare(bench::bigSchoolFile(), bench::BareSqlite::Mode::ReadWrite);
    const auto P = bench::BareSqlite::Fields::QStrings;
    for (auto _ : state) {
        bare.readAll(QStringLiteral("begin"), {}, P);
        bare.readAll(QStringLiteral("update jf set 操作员 = ? where 学号 = ? and 学期 = ?"),
                     {QStringLiteral("bench"), c.number, c.semester}, P);
        bare.readAll(QStringLiteral("commit"), {}, P);
        bare.readAll(
            QStringLiteral("select jf.学号, xj.姓名, xj.班级, jf.学期, jf.交费, jf.欠费, jf.日期, jf.操作员 "
                           "from jf inner join xj on jf.学号 = xj.学号 where jf.学号 = ? order by jf.日期"),
            {c.number}, P);
        bare.readAll(QStringLiteral("select 学号, sum(交费), sum(欠费) from jf where 学号 = ? group by 学号"),
                     {c.number}, P);
    }
}
BENCHMARK(BareCorrection)->Unit(benchmark::kMillisecond);

} // namespace
