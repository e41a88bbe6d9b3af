#include "bench/actions.h"
#include "bench/bigschool.h"
#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/db/transaction.h"
#include "platform/report/document.h"
#include "platform/ui/choice.h"
#include "platform/ui/screen.h"
#include "scores/frmcj1.h"
#include "scores/frmcjtongji.h"
#include "scores/scoresheets.h"
#include "scores/scorestore.h"
#include "scores/scoretable.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The score browser over the large school (about a million score rows): the fill the operator waits
// for after each choice, for the class, semester and exam type with the most score rows, and the
// opening of the window; and saving one student's entry (see actions.h).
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

// The generated school holds fewer score rows than a school that has kept its scores for years:
// earlier terms' rows of the same students are added until there are a million (at 15,000 students),
// so the look-ups search indexes of that size.
void growToAMillionScores()
{
    // A million at 15,000 students; as many per student in a smaller or larger school.
    const qint64 wanted = qint64(bench::students()) * 1000000 / 15000;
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

const bool registered = [] {
    // A choice in the exam type box reruns clear and fill, for the class, semester and exam type with
    // the most score rows.
    bench::addAction("ScoreBrowser/fill_largest_class_of_all_scores", [] {
        const Choice &c = largestClassScores();
        bench::setTodayIn(c.semester);
        auto browser = std::make_shared<Frmcj1>();
        browser->resize(1000, 600);
        browser->show();
        browser->Combo1[0]->chooseText(c.grade);
        browser->Combo1[1]->chooseText(c.className);
        browser->Combo1[2]->chooseText(c.semester);
        browser->Combo1[3]->chooseText(c.type);
        const int type = browser->Combo1[3]->currentIndex();
        return bench::Action{.run = [browser, type] { browser->Combo1[3]->choose(type); },
                             .grid = browser->MSF1};
    });
    // From the menu command to the window on screen: its load and its first activation, in the term
    // of that choice.
    bench::addAction("ScoreBrowser/open_over_all_scores", [] {
        bench::setTodayIn(largestClassScores().semester);
        return bench::Action{.run = [] { ui::ScreenRegistry::open<Frmcj1>(); },
                             .undo =
                                 [] {
                                     if (Frmcj1 *browser = ui::ScreenRegistry::find<Frmcj1>())
                                         browser->closeWindow();
                                     bench::settle();
                                 }};
    });
    // The statistics of the grade of that class, every class of it, as the choice of the grade makes
    // them.
    bench::addAction("ScoreStatistics/grade_of_largest_class", [] {
        const Choice &c = largestClassScores();
        bench::setTodayIn(c.semester);
        auto window = std::make_shared<Frmcjtongji>();
        window->resize(1000, 600);
        window->show();
        window->Combo1[2]->chooseText(c.semester);
        window->Combo1[3]->chooseText(c.type);
        const int grade = window->Combo1[0]->findText(c.grade);
        return bench::Action{.run = [window, grade] { window->Combo1[0]->choose(grade); },
                             .grid = window->MSF1};
    });
    // That class's score sheet laid out and written as a PDF, as the preview's export writes it.
    bench::addAction("ScoreSheet/class_sheet_to_pdf", [] {
        const Choice &c = largestClassScores();
        auto folder = std::make_shared<QTemporaryDir>();
        const QString path = folder->filePath(QStringLiteral("sheet.pdf"));
        auto written = std::make_shared<bool>(false);
        return bench::Action{
            .run =
                [c, path, written] {
                    const scores::ScoreTable table = scores::readScoreTable(c.className, c.semester, c.type);
                    *written =
                        report::exportPdf(scores::classScoreSheet(table, {QStringLiteral("学校"), c.className,
                                                                          c.semester, c.type}),
                                          path) == report::Printed::Whole;
                },
            .undo = [folder, path] { QFile::remove(path); },
            .problem = [written] { return *written ? QString() : QStringLiteral("no PDF was written"); }};
    });
    // The transcript of the class's first student, every semester and exam type of the school's years.
    bench::addAction("Transcript/one_student", [] {
        const Choice &c = largestClassScores();
        const QString number =
            scores::readScoreTable(c.className, c.semester, c.type).students.front().number;
        auto pages = std::make_shared<int>(0);
        return bench::Action{
            .run =
                [number, pages] {
                    *pages = scores::transcriptSheet(scores::readTranscript(number), {}).pageCount();
                },
            .problem =
                [pages] { return *pages > 0 ? QString() : QStringLiteral("the transcript has no page"); }};
    });
    // One student's entry of ten courses in one transaction; the rows go again between runs.
    bench::addAction("ScoreStore/save_one_students_scores", [] {
        largestClassScores();
        scores::StudentScores entry{.number = QStringLiteral("99999"),
                                    .semester = QStringLiteral("2026---2027年级第一学期"),
                                    .type = QStringLiteral("期末考试"),
                                    .courses = {}};
        for (int i = 0; i < 10; ++i)
            entry.courses.push_back({QStringLiteral("课程%1").arg(i), 60.0 + i});
        const db::Query removeEntry(QStringLiteral("delete from cj where 学号 = ?"), {entry.number});
        auto saved = std::make_shared<bool>(false);
        return bench::Action{
            .run = [entry, saved] { *saved = scores::saveScores(entry) == Saved::Written; },
            .undo = [removeEntry] { Module1::runsql(removeEntry); },
            .problem = [saved] { return *saved ? QString() : QStringLiteral("the entry was not saved"); }};
    });
    return true;
}();

} // namespace
