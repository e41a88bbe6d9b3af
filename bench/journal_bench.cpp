#include "bench/actions.h"
#include "bench/bigschool.h"
#include "core/module1.h"
#include "journal/journal.h"
#include "journal/journalstore.h"
#include "journalview/frmczjl.h"
#include "journalview/frmlishi.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

// The journal's windows over the journal of a school's ten years: a hundred lines for each student
// (1.5 million at 15,000 students), written as a valid chain in time order. Timed: the first page of
// 操作记录 unfiltered, for one day five years back, for one student and for an action seldom taken,
// the next page at the grid's end, and a student's history opened (see actions.h).
namespace {

constexpr int linesPerStudent = 100;
const QStringList operators = {QStringLiteral("bench"), QStringLiteral("张老师"), QStringLiteral("李会计"),
                               QStringLiteral("王主任"), QStringLiteral("赵老师")};
const QStringList paymentColumns = {QStringLiteral("学号"), QStringLiteral("学期"), QStringLiteral("交费"),
                                    QStringLiteral("欠费"), QStringLiteral("日期"), QStringLiteral("操作员")};

struct Student
{
    QString number;
    QString name;
    QString className;
};

// The action of the student's round: a registration first, then payments, their corrections and
// scores in turn.
journal::Action actionOf(const Student &student, int round, const QDate &day)
{
    const QString semester = QStringLiteral("%1---%2年度第%3学期")
                                 .arg(2015 + round / 20)
                                 .arg(2016 + round / 20)
                                 .arg(round % 2 ? QStringLiteral("一") : QStringLiteral("二"));
    const QString paymentKey = journal::keyText({student.number, semester});
    if (round == 0)
        return {journal::action::registerStudent,
                QStringLiteral("xj"),
                student.number,
                student.number,
                {journal::added(QStringLiteral("xj"), student.number,
                                {QStringLiteral("学号"), QStringLiteral("姓名"), QStringLiteral("班级")},
                                {student.number, student.name, student.className})}};
    switch (round % 3) {
    case 0:
        return {journal::action::pay,
                QStringLiteral("jf"),
                paymentKey,
                student.number,
                {journal::added(
                    QStringLiteral("jf"), paymentKey, paymentColumns,
                    {student.number, semester, 2000, 500, day, operators[round % operators.size()]})}};
    case 1:
        return {
            journal::action::correctPayment,
            QStringLiteral("jf"),
            paymentKey,
            student.number,
            {journal::changed(QStringLiteral("jf"), paymentKey, {QStringLiteral("交费")}, {2000}, {2500})}};
    default:
        break;
    }
    const QString scoreKey =
        journal::keyText({student.number, semester, QStringLiteral("期末"), QStringLiteral("数学")});
    return {journal::action::enterScores,
            QStringLiteral("cj"),
            scoreKey,
            student.number,
            {journal::added(QStringLiteral("cj"), scoreKey,
                            {QStringLiteral("学号"), QStringLiteral("学期"), QStringLiteral("类型"),
                             QStringLiteral("课程名称"), QStringLiteral("分数")},
                            {student.number, semester, QStringLiteral("期末"), QStringLiteral("数学"), 85})}};
}

// Now and then a class goes, with no student left in it: an action the journal seldom holds, fifteen
// times in its ten years.
constexpr int rareLines = 15;
journal::Action classDeleted(const Student &student)
{
    return {journal::action::deleteClass,
            QStringLiteral("class"),
            student.className,
            QString(),
            {journal::removed(QStringLiteral("class"), student.className, {QStringLiteral("班级")},
                              {student.className})}};
}

// The journal's first moment; each line comes 200 seconds after the one before, round after round
// over the students, so that a hundred rounds take ten years.
const QDateTime firstMoment(QDate(2015, 9, 1), QTime(8, 0));
constexpr int secondsApart = 200;

struct Journal
{
    qint64 lines = 0;
    QString student; // one in the middle of the school
    QDate day;       // one five years back
};

const Journal &journalOfTenYears()
{
    static const Journal made = [] {
        bench::bigSchoolFile();
        std::vector<Student> students;
        auto rows = Module1::runsql(db::Query("select 学号, 姓名, 班级 from xj order by 学号"));
        for (; rows && !rows->eof(); rows->moveNext())
            students.push_back({rows->text(0), rows->text(1), rows->text(2)});
        db::Database &database = db::Database::shared();
        db::Transaction transaction;
        std::optional<db::Statement> line = database.prepare(QStringLiteral(
            "insert into caozuojilu (序号, 时间, 操作员, 动作, 表名, 主键, 学号, 变化, 前哈希, 哈希) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        std::optional<db::Statement> touched =
            database.prepare(QStringLiteral("insert into caozuojilu_xuesheng (序号, 学号) values (?, ?)"));
        // After the lines the school's own making wrote, if it wrote any.
        const std::optional<journal::store::ChainEnd> end = journal::store::chainEnd(database);
        journal::Line written;
        written.hash = end ? end->hash : QString();
        qint64 sequence = end ? end->sequence : 0;
        const qint64 rareEvery = qMax<qint64>(1, qint64(students.size()) * linesPerStudent / rareLines);
        for (int round = 0; round < linesPerStudent; ++round)
            for (const Student &student : students) {
                const QDateTime moment = firstMoment.addSecs(sequence * secondsApart);
                const journal::Action action = (sequence + 1) % rareEvery == 0
                                                   ? classDeleted(student)
                                                   : actionOf(student, round, moment.date());
                written = {++sequence,
                           moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                           operators[int(sequence % operators.size())],
                           action.name,
                           action.table,
                           action.key,
                           action.student,
                           journal::changesText(action.changes, action.table, action.key),
                           written.hash,
                           {}};
                written.hash = journal::hashOf(written);
                line->run({written.sequence, written.time, written.operatorName, written.action,
                           written.table, written.key, written.student, written.changes, written.previousHash,
                           written.hash});
                if (!action.student.isEmpty())
                    touched->run({written.sequence, action.student});
            }
        transaction.commit();
        return Journal{sequence, students[students.size() / 2].number,
                       firstMoment.addSecs(sequence * secondsApart / 2).date()};
    }();
    return made;
}

std::shared_ptr<Frmczjl> openedJournal()
{
    journalOfTenYears();
    auto window = std::make_shared<Frmczjl>();
    window->show();
    bench::settle();
    return window;
}

bench::Action firstPage(const std::shared_ptr<Frmczjl> &window)
{
    return {.run = [window] { window->Command1->click(); }, .grid = window->MSF1};
}

const bool registered = [] {
    bench::addAction("Journal/first_page", [] { return firstPage(openedJournal()); });
    bench::addAction("Journal/first_page_of_a_day", [] {
        auto window = openedJournal();
        const QString day = journalOfTenYears().day.toString(QStringLiteral("yyyy-M-d"));
        window->Text1[0]->setText(day);
        window->Text1[1]->setText(day);
        return firstPage(window);
    });
    bench::addAction("Journal/first_page_of_a_student", [] {
        auto window = openedJournal();
        window->Text1[2]->setText(journalOfTenYears().student);
        return firstPage(window);
    });
    // The lines of an action the journal seldom holds lie all over the years: the time index is read
    // to its start.
    bench::addAction("Journal/first_page_of_a_rare_action", [] {
        auto window = openedJournal();
        window->Combo1->chooseText(journal::action::deleteClass);
        return firstPage(window);
    });
    // The operator opens the list of operators: it is filled from the journal's ten years again.
    bench::addAction("Journal/operator_list", [] {
        auto window = openedJournal();
        return bench::Action{
            .run = [window] { window->Combo2->showPopup(); },
            .undo = [window] { window->Combo2->hidePopup(); },
            .problem =
                [window] {
                    return window->Combo2->count() == 1 + int(operators.size())
                               ? QString()
                               : QStringLiteral("the list holds %1 entries").arg(window->Combo2->count());
                }};
    });
    // The operator drags the scroll bar to the grid's end: the next page comes below the first.
    bench::addAction("Journal/next_page", [] {
        auto window = openedJournal();
        window->Command1->click();
        bench::settle();
        return bench::Action{.run =
                                 [window] {
                                     QScrollBar *bar = window->MSF1->verticalScrollBar();
                                     bar->setValue(bar->maximum());
                                 },
                             .undo =
                                 [window] {
                                     window->Command1->click();
                                     bench::settle();
                                 },
                             .grid = window->MSF1,
                             .problem =
                                 [window] {
                                     return window->MSF1->rows() == 1 + 2 * Frmczjl::pageSize
                                                ? QString()
                                                : QStringLiteral("no next page");
                                 }};
    });
    bench::addAction("StudentHistory/open", [] {
        journalOfTenYears();
        auto holder = std::make_shared<std::unique_ptr<Frmlishi>>();
        return bench::Action{
            .run =
                [holder] {
                    *holder = std::make_unique<Frmlishi>(
                        journalview::Student{journalOfTenYears().student, QString(), QString()}, nullptr);
                },
            .undo = [holder] { holder->reset(); },
            .problem =
                [holder] {
                    return *holder && (*holder)->MSF1->rows() > linesPerStudent
                               ? QString()
                               : QStringLiteral("not every line");
                }};
    });
    return true;
}();

} // namespace
