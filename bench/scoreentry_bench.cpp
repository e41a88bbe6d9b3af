#include "bench/actions.h"
#include "bench/bigschool.h"
#include "core/module1.h"
#include "courses/planstore.h"
#include "platform/ui/choice.h"
#include "scores/frmcj2.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

// Score entry over the big school: the plan look-up that every choice of class or semester and every
// save makes, and "确定" until the entry is cleared for the next student (see actions.h).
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

int savedBenchScores()
{
    return Module1::runsql(db::Query(QStringLiteral("select count(*) from cj where 类型 = ?"), {benchType}))
        ->value(0)
        .toInt();
}

const bool registered = [] {
    bench::addAction("ScoreEntry/plan_lookup", [] {
        const Desk &d = desk();
        auto courses = std::make_shared<qsizetype>(0);
        return bench::Action{
            .run = [d, courses] { *courses = courses::plannedCourses(d.className, d.semester).size(); },
            .problem =
                [d, courses] {
                    return *courses == d.courses ? QString()
                                                 : QStringLiteral("the plan has not every course");
                }};
    });
    // The whole of "确定": the class check, the duplicate check, the plan read again, the scores
    // checked, one transaction of a row per course, the entry cleared. Between runs the rows go and
    // the entry is typed again.
    bench::addAction("ScoreEntry/save_to_cleared", [] {
        const Desk &d = desk();
        auto form = std::make_shared<frmcj2>();
        form->show();
        form->Combo1->addItem(d.semester);
        form->Combo1->setCurrentIndex(0);
        form->Combo3->addItem(benchType);
        form->Combo2->addItem(d.className);
        form->Combo2->choose(0);
        const auto typeEntry = [form, d] {
            removeBenchScores();
            form->Combo4->setEditText(d.number);
            form->Text1[0]->setText(QStringLiteral("85.5"));
        };
        typeEntry();
        return bench::Action{.run = [form] { form->Command1->click(); },
                             .undo = typeEntry,
                             .problem =
                                 [form, d] {
                                     return savedBenchScores() == d.courses &&
                                                    form->Combo4->currentText().isEmpty()
                                                ? QString()
                                                : QStringLiteral("not saved");
                                 }};
    });
    return true;
}();

} // namespace
