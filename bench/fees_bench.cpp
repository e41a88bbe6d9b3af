#include "bench/actions.h"
#include "bench/bigschool.h"
#include "core/module1.h"
#include "fees/feechart.h"
#include "fees/frmjf4.h"
#include "fees/frmjfribao.h"
#include "fees/frmjftongji.h"
#include "platform/report/document.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "reports/printing.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

// The fee office's questions over the big school: the payment query of the largest grade in its
// latest semester, the arrears list of every class, the takings of the busiest day and the chart of
// every class (see actions.h).
namespace {

// The semester every fee action asks about: the largest cohort's latest, with today in it so that
// the windows offer it.
QString feeSemester()
{
    const QString semester = bench::largestCohort().feeSemester;
    bench::setTodayIn(semester);
    return semester;
}

// The day with the most payments.
QString busiestDay()
{
    bench::bigSchoolFile();
    return Module1::runsql(
               db::Query("select 日期, count(*) from jf group by 日期 order by 2 desc, 1 limit 1"))
        ->text(0);
}

template <typename T> std::shared_ptr<T> shown()
{
    auto screen = std::make_shared<T>();
    screen->resize(1100, 650);
    screen->show();
    return screen;
}

// The query window on a grade (or every grade) and the semester.
std::shared_ptr<Frmjf4> queryOn(const QString &grade, const QString &semester)
{
    auto query = shown<Frmjf4>();
    query->Combo1[2]->chooseText(semester);
    if (!grade.isEmpty())
        query->Combo1[0]->chooseText(grade);
    return query;
}

// The chart of the grade (every grade when empty), the semester to be chosen again.
bench::Action chartOf(const QString &grade)
{
    const QString semester = feeSemester();
    auto chart = shown<Frmjftongji>();
    if (!grade.isEmpty())
        chart->Combo1[0]->chooseText(grade);
    const int index = chart->Combo1[1]->findText(semester);
    return bench::Action{
        .run = [chart, index] { chart->Combo1[1]->choose(index); },
        .problem =
            [chart] { return chart->Chart1->drawnBars().empty() ? QStringLiteral("no bars") : QString(); }};
}

const bool registered = [] {
    // The largest grade, and every grade (which the arrears list of every class below needs first).
    for (const bool everyGrade : {false, true})
        bench::addAction(
            everyGrade ? "FeeQuery/every_grade_of_semester" : "FeeQuery/largest_grade_of_semester",
            [everyGrade] {
                auto query = queryOn(everyGrade ? QString() : bench::largestGrade(), feeSemester());
                return bench::Action{.run = [query] { query->Command1->click(); }, .grid = query->MSF1};
            });
    // "打印欠费名单" after the query of every class: one page or more per class that owes.
    bench::addAction("ArrearsList/every_class", [] {
        auto query = queryOn(QString(), feeSemester());
        query->Command1->click();
        auto pages = std::make_shared<int>(0);
        auto preview = std::make_shared<reports::PreviewScope>(
            [pages](const report::Document &list) { *pages = list.pageCount(); });
        return bench::Action{.run = [query, preview] { query->Command2->click(); },
                             .undo = [pages] { *pages = 0; },
                             .problem = [pages] { return *pages ? QString() : QStringLiteral("no list"); }};
    });
    bench::addAction("DayReport/busiest_day", [] {
        auto report = shown<Frmjfribao>();
        report->Text1[0]->setText(busiestDay());
        return bench::Action{.run = [report] { report->Command1->click(); }, .grid = report->MSF1};
    });
    // The semester chosen again in the chart of the largest grade, and of every grade: each class
    // summed and drawn.
    for (const bool everyGrade : {false, true})
        bench::addAction(everyGrade ? "FeeChart/every_class_of_semester"
                                    : "FeeChart/largest_grade_of_semester",
                         [everyGrade] { return chartOf(everyGrade ? QString() : bench::largestGrade()); });
    return true;
}();

} // namespace
