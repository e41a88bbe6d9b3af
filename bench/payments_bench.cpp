#include "bench/actions.h"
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

#include <memory>

// The fee counter over the big school: choosing a class until the entry is ready, "确定" until the
// entry is cleared, the payment browser's fill for the class with the most years of payments, and a
// correction in the payment detail (see actions.h).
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

template <typename T> std::shared_ptr<T> shown(std::shared_ptr<T> screen)
{
    screen->show();
    return screen;
}

const bool registered = [] {
    bench::addAction("PaymentEntry/class_to_ready", [] {
        const Counter &c = counter();
        auto form = shown(std::make_shared<Frmjf1>());
        form->Combo1->addItem(c.semester);
        form->Combo1->setCurrentIndex(0);
        form->Combo2->addItems({QStringLiteral("-"), c.className});
        return bench::Action{.run = [form] { form->Combo2->choose(1); },
                             .problem =
                                 [form] {
                                     return form->Text2->text().isEmpty() || form->Text1[0]->text().isEmpty()
                                                ? QStringLiteral("the entry is not ready")
                                                : QString();
                                 }};
    });
    // "确定" until the entry is cleared; between runs the payment goes and the entry is typed again.
    bench::addAction("PaymentEntry/save_to_cleared", [] {
        const Counter &c = counter();
        auto form = shown(std::make_shared<Frmjf1>());
        form->Combo1->addItem(benchSemester);
        form->Combo1->setCurrentIndex(0);
        form->Combo2->addItem(c.className);
        form->Combo2->choose(0);
        const auto typeEntry = [form, c] {
            Module1::runsql(db::Query(QStringLiteral("delete from jf where 学期 = ?"), {benchSemester}));
            form->Combo4->setEditText(c.number);
            form->Text1[1]->setText(QStringLiteral("2000"));
        };
        typeEntry();
        return bench::Action{.run = [form] { form->Command1->click(); },
                             .undo = typeEntry,
                             .problem =
                                 [form] {
                                     return form->Combo4->currentText().isEmpty()
                                                ? QString()
                                                : QStringLiteral("not saved");
                                 }};
    });
    bench::addAction("PaymentBrowser/fill_class_with_most_semesters", [] {
        const Counter &c = counter();
        auto browser = shown(std::make_shared<frmjf2>());
        browser->classtxt = c.className;
        return bench::Action{.run = [browser] { browser->xuefeidata(); }, .grid = browser->MSF1};
    });
    bench::addAction("PaymentDetail/correction", [] {
        const Counter &c = counter();
        auto browser = std::make_shared<frmjf2>();
        browser->classtxt = c.className;
        browser->xuefeidata();
        browser->MSF1->setRow(1);
        // The browser owns its detail window, as on screen.
        auto *detail = new Frmjf3(browser->MSF1, browser.get());
        detail->show();
        return bench::Action{
            .run =
                [browser, detail] {
                    detail->MSF1->setRow(1);
                    detail->MSF1->setCol(5);
                    emit detail->MSF1->cellDoubleClicked(1, 5);
                    QTest::keyClick(detail->Text2, Qt::Key_Return);
                },
            .grid = detail->MSF1,
            .problem =
                [detail] { return detail->Text2->isVisible() ? QStringLiteral("not written") : QString(); }};
    });
    return true;
}();

} // namespace
