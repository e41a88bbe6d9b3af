#include "bench/actions.h"
#include "bench/bigschool.h"
#include "classes/classstore.h"
#include "classes/formclass1.h"
#include "classes/formclass2.h"
#include "classes/formclass3.h"
#include "core/module1.h"
#include "core/tablerows.h"
#include "courses/planstore.h"
#include "platform/report/document.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "reports/dataenv1.h"
#include "reports/printing.h"
#include "scores/form7.h"
#include "scores/frmcj1.h"
#include "students/form1.h"
#include "students/form3.h"
#include "students/form4.h"
#include "students/studentstore.h"
#include "tuition/frmxuefei1.h"
#include "tuition/frmxuefei2.h"
#include "tuition/frmxuefei3.h"
#include "tuition/tuitionstore.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <memory>

// Every screen's main actions over the large school, each beside the same statements on the bare
// SQLite C API (see actions.h).
//
// The payment screens join here when they are merged: for each of their actions (the payment
// detail's load and a correction, the payment entry's look-ups) add one addAction("Payment…", …)
// below, with the action in run and what puts the rows back in undo.
namespace {

using bench::Action;
using bench::addAction;

QTreeWidgetItem *treeNode(QTreeWidget *tree, const QString &text)
{
    const auto find = [&](auto &self, QTreeWidgetItem *item) -> QTreeWidgetItem * {
        if (item->text(0) == text)
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            if (QTreeWidgetItem *found = self(self, item->child(i)))
                return found;
        return nullptr;
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *found = find(find, tree->topLevelItem(i)))
            return found;
    return nullptr;
}

template <typename T> void closeScreen()
{
    if (T *screen = ui::ScreenRegistry::find<T>())
        screen->closeWindow();
}

template <typename... T> void closeScreens()
{
    (closeScreen<T>(), ...);
    bench::settle();
}

// From the menu command to the window on screen.
template <typename T> Action opening()
{
    return {[] { ui::ScreenRegistry::open<T>(); }, [] { closeScreens<T>(); }};
}

// A browser with the tree: the double-click on a node fills the grid.
template <typename T> Action nodeFill(const QString &node)
{
    T *browser = ui::ScreenRegistry::open<T>();
    browser->TreeView1->setCurrentItem(treeNode(browser->TreeView1, node));
    return {.run = [browser] { emit browser->TreeView1->treeDoubleClicked(); }, .grid = browser->MSF1};
}

template <typename T> Action treeRebuild()
{
    T *browser = ui::ScreenRegistry::open<T>();
    return {[browser] { browser->tree(); }};
}

// A query window's "确定" with one entry filled: the browser opens with what was found.
template <typename Query, typename Browser> Action handOver(std::function<void(Query *)> fill)
{
    return {[fill] {
                Query *query = ui::ScreenRegistry::open<Query>();
                fill(query);
                query->Command1->click();
            },
            [] { closeScreens<Query, Browser>(); }, nullptr,
            [] {
                const Browser *browser = ui::ScreenRegistry::find<Browser>();
                return browser && bench::shownRows(browser->MSF1) > 0
                           ? QString()
                           : QStringLiteral("the browser shows no rows");
            }};
}

// A choice box's pick, with the reaction it runs, and the grid it fills if it fills one.
Action choice(ui::ChoiceBox *box, const QString &text, const ui::Grid *grid = nullptr)
{
    box->chooseText(text);
    const int index = box->currentIndex();
    return {.run = [box, index] { box->choose(index); }, .grid = grid};
}

// Runs statements through the program's data layer to put rows back.
// The stored row of the largest class's first student, as the student store takes it.
students::store::StudentRow firstStudentOfLargestClass()
{
    auto stored = Module1::runsql(db::Query(
        QStringLiteral("select * from xj where 班级 = ? order by 学号 limit 1"), {bench::largestClass()}));
    students::store::StudentRow row;
    for (int i = 0; i < 10; ++i)
        row[size_t(i)] = stored->value(i);
    return row;
}

std::function<void()> statements(QList<db::Query> queries)
{
    return [queries] {
        for (const db::Query &query : queries)
            Module1::runsql(query);
    };
}

const bool registered = [] {
    // The class browser, its query and the class setup.
    addAction("ClassBrowser/open", opening<Formclass2>);
    addAction("ClassBrowser/tree", [] {
        Formclass2 *browser = ui::ScreenRegistry::open<Formclass2>();
        return Action{[browser] { browser->classtree(); }};
    });
    addAction("ClassBrowser/fill_largest_grade", [] { return nodeFill<Formclass2>(bench::largestGrade()); });
    addAction("ClassBrowser/fill_largest_class", [] { return nodeFill<Formclass2>(bench::largestClass()); });
    addAction("ClassQuery/hand_over_grade", [] {
        return handOver<Formclass3, Formclass2>(
            [](Formclass3 *q) { q->Text1[0]->setText(bench::largestGrade()); });
    });
    addAction("ClassSetup/open_new", [] {
        Module1::classmodify = false;
        return opening<Formclass1>();
    });
    // Renaming the largest class takes its students along; the next run renames it back.
    addAction("ClassStore/rename_largest_class", [] {
        const QString name = bench::largestClass();
        auto row = std::make_shared<classes::store::ClassRow>();
        auto stored =
            Module1::runsql(db::Query(QStringLiteral("select * from class where 班级 = ?"), {name}));
        for (int i = 0; i < 7; ++i)
            (*row)[size_t(i)] = stored->text(i);
        return Action{[name, row] {
                          classes::store::ClassRow renamed = *row;
                          renamed[1] = name + QStringLiteral("甲");
                          classes::store::replaceClass(name, renamed);
                      },
                      [name, row] { classes::store::replaceClass(name + QStringLiteral("甲"), *row); }};
    });

    // The student browser, its query and the student entry.
    addAction("StudentBrowser/open", opening<Form3>);
    addAction("StudentBrowser/tree", treeRebuild<Form3>);
    addAction("StudentBrowser/fill_largest_grade", [] { return nodeFill<Form3>(bench::largestGrade()); });
    addAction("StudentBrowser/fill_largest_class", [] { return nodeFill<Form3>(bench::largestClass()); });
    addAction("StudentQuery/hand_over_class", [] {
        return handOver<Form4, Form3>([](Form4 *q) { q->Text1[2]->setText(bench::largestClass()); });
    });
    addAction("StudentQuery/hand_over_name_keyword", [] {
        return handOver<Form4, Form3>([](Form4 *q) { q->Text1[3]->setText(QStringLiteral("明")); });
    });
    addAction("StudentEntry/open_new", [] {
        Module1::xjmodify = false;
        return opening<Form1>();
    });
    addAction("StudentStore/change_one", [] {
        const students::store::StudentRow row = firstStudentOfLargestClass();
        const QString number = row[0].toString();
        students::store::StudentRow changed = row;
        changed[7] = QStringLiteral("13900000000");
        return Action{[number, changed] { students::store::changeStudent(number, changed); },
                      [number, row] { students::store::changeStudent(number, row); }};
    });
    addAction("StudentStore/add_one", [] {
        students::store::StudentRow row = firstStudentOfLargestClass();
        row[0] = QStringLiteral("99998");
        return Action{[row] { students::store::addStudent(row); },
                      statements({db::Query(QStringLiteral("delete from xj where 学号 = ?"), {row[0]})})};
    });

    // The tuition browser, query and setting.
    addAction("TuitionBrowser/open", opening<Frmxuefei2>);
    addAction("TuitionBrowser/fill_all", [] {
        Frmxuefei2 *browser = ui::ScreenRegistry::open<Frmxuefei2>();
        return Action{.run = [browser] { browser->Option1->click(); }, .grid = browser->MSF1};
    });
    addAction("TuitionQuery/hand_over_grade", [] {
        return handOver<Frmxuefei3, Frmxuefei2>(
            [](Frmxuefei3 *q) { q->Combo1[0]->chooseText(bench::largestCohort().grade); });
    });
    addAction("TuitionSetting/open", [] {
        Module1::xuefeimodify = false;
        return opening<frmxuefei1>();
    });
    addAction("TuitionSetting/cascade_grade", [] {
        Module1::xuefeimodify = false;
        frmxuefei1 *setting = ui::ScreenRegistry::open<frmxuefei1>();
        return choice(setting->Combo1[0], bench::largestCohort().grade);
    });
    addAction("TuitionSetting/cascade_major", [] {
        Module1::xuefeimodify = false;
        frmxuefei1 *setting = ui::ScreenRegistry::open<frmxuefei1>();
        setting->Combo1[0]->chooseText(bench::largestCohort().grade);
        return choice(setting->Combo1[1], bench::largestCohort().major);
    });
    // The replaces on the largest grade, major and length, its latest semester; with the payments
    // or scores deleted, they are put back between runs.
    const auto cohortKey = [] {
        const bench::Cohort &c = bench::largestCohort();
        return QVariantList{c.grade, c.major, c.length};
    };
    const QString cohortStudents = QStringLiteral(
        "学号 in (select 学号 from xj inner join class on xj.班级 = class.班级 where class.年级 = ? and "
        "class.专业 = ? and class.年制 = ?) and 学期 = ?");
    // The rows of the table that a replace may delete are kept aside; the returned step puts them back.
    const auto keepCohortRows = [cohortStudents](const QString &table, const QVariantList &key) {
        Module1::runsql(db::Query(QStringLiteral("drop table if exists temp.kept")));
        Module1::runsql(db::Query(
            QStringLiteral("create temp table kept as select * from %1 where ").arg(table) + cohortStudents,
            key));
        return statements(
            {db::Query(QStringLiteral("delete from %1 where ").arg(table) + cohortStudents, key),
             db::Query(QStringLiteral("insert into %1 select * from temp.kept").arg(table))});
    };
    for (const auto payments : {tuition::Payments::Keep, tuition::Payments::Delete})
        addAction(
            payments == tuition::Payments::Keep ? "TuitionStore/replace_largest_group"
                                                : "TuitionStore/replace_largest_group_deleting_payments",
            [=] {
                const bench::Cohort &c = bench::largestCohort();
                const QVariantList key = cohortKey() << c.feeSemester;
                const auto putBack = keepCohortRows(QStringLiteral("jf"), key);
                const CohortSemester cohort{c.grade, c.major, c.length, c.feeSemester};
                // Kept, the payments stand on the fee stored: a change that leaves it as loaded.
                const auto stored = tuition::settingOf(cohort);
                const tuition::Setting setting{cohort, stored ? stored->fee.toDouble() : 2500};
                return Action{[=] { tuition::replaceSetting(setting, payments, setting.fee); }, putBack};
            });
    for (const auto scores : {courses::Scores::Keep, courses::Scores::Delete})
        addAction(
            scores == courses::Scores::Keep ? "PlanStore/replace_largest_group"
                                            : "PlanStore/replace_largest_group_deleting_scores",
            [=] {
                const bench::Cohort &c = bench::largestCohort();
                const QVariantList key = cohortKey() << c.courseSemester;
                const auto putBack = keepCohortRows(QStringLiteral("cj"), key);
                courses::Plan plan{{c.grade, c.major, c.length, c.courseSemester}, {}};
                for (const QString &course : columnTexts(db::Query(
                         QStringLiteral("select 课程名称 from classkecheng where 年级 = ? and 专业 = ? and "
                                        "年制 = ? and 学期 = ?"),
                         key)))
                    plan.courses << course;
                if (scores == courses::Scores::Delete)
                    return Action{[=] { courses::replacePlan(plan, scores); }, putBack};
                // Kept, the scores stay only where no plan stood: the same courses for a semester
                // that has none, taken away again between runs.
                plan.key.semester += QStringLiteral("（新）");
                return Action{[=] { courses::replacePlan(plan, scores); },
                              statements({plan.key.deleteKeyedRows(QStringLiteral("classkecheng"))})};
            });

    // The score browser's choices and the score query.
    // The largest class, at its semester and exam type with the most score rows: each choice
    // made again over the other three.
    struct Scores
    {
        QString grade, className, semester, type;
    };
    const auto scoreBrowser = [] {
        const QString name = bench::largestClass();
        auto found = Module1::runsql(db::Query(
            QStringLiteral("select class.年级, cj.学期, cj.类型 from cj inner join xj on xj.学号 = cj.学号 "
                           "inner join class on class.班级 = xj.班级 where xj.班级 = ? group by 2, 3 "
                           "order by count(*) desc limit 1"),
            {name}));
        const Scores s{found->text(0), name, found->text(1), found->text(2)};
        bench::setTodayIn(s.semester);
        Frmcj1 *browser = ui::ScreenRegistry::open<Frmcj1>();
        browser->Combo1[0]->chooseText(s.grade);
        browser->Combo1[1]->chooseText(s.className);
        browser->Combo1[2]->chooseText(s.semester);
        browser->Combo1[3]->chooseText(s.type);
        if (browser->MSF1->text(1, 1).isEmpty())
            qFatal("the score browser shows no scores for the chosen class");
        return std::pair{browser, s};
    };
    const char *const scoreChoices[] = {"ScoreBrowser/choose_grade", "ScoreBrowser/choose_class",
                                        "ScoreBrowser/choose_semester", "ScoreBrowser/choose_type"};
    for (size_t box = 0; box < 4; ++box)
        addAction(scoreChoices[box], [=] {
            const auto [browser, s] = scoreBrowser();
            const QString chosen[] = {s.grade, s.className, s.semester, s.type};
            return choice(browser->Combo1[box], chosen[box], browser->MSF1);
        });
    addAction("ScoreQuery/hand_over_class", [] {
        return handOver<Form7, Formclass2>([](Form7 *q) { q->Text1[1]->setText(bench::largestClass()); });
    });

    // The rows "打印全部记录" of the student browser prints, every field the report prints read by name.
    addAction("StudentReport/rows_of_all_students", [] {
        auto rows = std::make_shared<int>(0);
        return Action{
            .run =
                [rows] {
                    reports::Command &command = reports::DataEnv1::shared().Command1;
                    command.close();
                    command.open(command.designStatement());
                    *rows = 0;
                    const report::Rows &set = *command.rs();
                    for (; *rows < set.rowCount(); ++*rows)
                        for (const char *column : {"学号", "姓名", "性别", "班级", "出生年月", "专业",
                                                   "家庭住址", "邮政编码", "联系电话", "入学时间", "备注"})
                            benchmark::DoNotOptimize(
                                set.value(*rows, set.column(QString::fromUtf8(column))).toString());
                    command.close();
                },
            .problem =
                [rows] {
                    return *rows == bench::students() ? QString()
                                                      : QStringLiteral("not every student was read");
                }};
    });
    // "打印全部记录" of the student browser, to a PDF file.
    addAction("StudentReport/print_all_to_pdf", [] {
        auto folder = std::make_shared<QTemporaryDir>();
        const QString file = folder->filePath(QStringLiteral("xs.pdf"));
        return Action{.run =
                          [folder, file] {
                              QFile::remove(file);
                              reports::PreviewScope preview([file](const report::Document &document) {
                                  report::exportPdf(document, file);
                              });
                              reports::printAll(reports::Report::Students);
                          },
                      .problem =
                          [file] {
                              return QFileInfo(file).size() > 0 ? QString()
                                                                : QStringLiteral("no PDF was written");
                          }};
    });
    return true;
}();

} // namespace
