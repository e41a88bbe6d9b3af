/*
 * Pictures the screens of the fee counter: entry, class browser, term query and payment detail.
 * The fixture fixes the clock, stores a class with its tuition, students and payments, and opens
 * the main window last. Tests drive the screens with real key and mouse events, so each picture
 * shows a state a user could reach. The browser helper is shared by the tests that start from a
 * class in the tree.
 */
#include "fees/feecommands.h"
#include "fees/frmjf4.h"
#include "payments/frmjf1.h"
#include "payments/frmjf2.h"
#include "payments/frmjf3.h"
#include "payments/paymentcommands.h"
#include "platform/clock.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

// The fee counter, the payment browser and a student's payment detail, with a class that has paid.
namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

class PaymentScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 10, 8), QTime(9, 0)));
        insert(QStringLiteral("class"), {u8("2024级"), u8("计算机应用1班"), u8("301"), u8("三年"),
                                         u8("计算机应用"), u8("王建国"), u8("无")});
        // The tuition of 2500 is what the payments of this term add up to with their debts.
        insert(QStringLiteral("xuefei"),
               {u8("2024级"), u8("计算机应用"), u8("三年"), u8("2024---2025年度第一学期"), 2500.0});
        const char *const students[][2] = {
            {"24001", "张伟"}, {"24002", "王芳"}, {"24003", "李娜"}, {"24004", "刘洋"}};
        for (const auto &s : students)
            insert(QStringLiteral("xj"),
                   {u8(s[0]), u8(s[1]), u8("男"), u8("计算机应用1班"), QStringLiteral("2008-03-15"),
                    u8("杭州市文三路88号"), QStringLiteral("310012"), QStringLiteral("13905710000"),
                    QStringLiteral("2024-09-01"), u8("无")});
        const auto pay = [this](const char *number, const char *semester, double paid, double debt,
                                const char *date) {
            insert(QStringLiteral("jf"),
                   {u8(number), u8(semester), paid, debt, QString::fromLatin1(date), u8("张老师")});
        };
        // The rows cover the cases the grids have to show: two terms for one student, a part
        // payment of 2000 with 500 owed, a full one, and 2600 paid with a debt of -100. Student
        // 24004 has no payment at all.
        pay("24001", "2023---2024年度第二学期", 2400, 100, "2024-03-01");
        pay("24001", "2024---2025年度第一学期", 2000, 500, "2024-09-03");
        pay("24002", "2024---2025年度第一学期", 2500, 0, "2024-09-03");
        pay("24003", "2024---2025年度第一学期", 2600, -100, "2024-09-04");
        payments::defineCommands();
        fees::defineCommands();
        openMain();
    }
    void TearDown() override
    {
        // The main window is taken down while the time is still fixed; after that the clock is
        // given back for other tests.
        MainWindowShots::TearDown();
        Clock::reset();
    }

    frmjf2 *browserOnTheClass() { return browserOn(u8("计算机应用1班")); }
    // Opens the browser and picks a class by mouse. The name must match a tree entry exactly, as
    // first() needs at least one hit.
    frmjf2 *browserOn(const QString &className)
    {
        main->choose(QStringLiteral("jiaofeibrowse"));
        auto *form = ui::ScreenRegistry::find<frmjf2>();
        // An item under a collapsed parent has no rectangle on screen, so the tree is expanded
        // before the place is computed.
        form->TreeView1->expandAll();
        QTreeWidgetItem *node =
            form->TreeView1->findItems(className, Qt::MatchExactly | Qt::MatchRecursive).first();
        const QPoint place = form->TreeView1->visualItemRect(node).center();
        // visualItemRect already gives viewport coordinates, so no conversion is needed. The click
        // is followed by a double click on the same spot, as with a real mouse.
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(form->TreeView1->viewport(), Qt::LeftButton, {}, place);
        return form;
    }
};

TEST_F(PaymentScreenshots, EntryWithAStudentPaying)
{
    main->choose(QStringLiteral("jiaofeiadd"));
    auto *form = ui::ScreenRegistry::find<Frmjf1>();
    ASSERT_NE(form, nullptr);
    QTest::keyClick(form->Combo4, Qt::Key_Return);
    // With the old amount selected, the typed digits replace it instead of being added to it.
    form->Text1[1]->selectAll();
    QTest::keyClicks(form->Text1[1], QStringLiteral("2000"));
    QTest::keyClick(form->Text1[1], Qt::Key_Return);
    expectPicture(saveScreenshot(main, QStringLiteral("Frmjf1")));
}

TEST_F(PaymentScreenshots, EntryWithTheNumberPopup)
{
    main->choose(QStringLiteral("jiaofeiadd"));
    auto *form = ui::ScreenRegistry::find<Frmjf1>();
    ASSERT_NE(form, nullptr);
    // Typed without the last digit, 2400 is the beginning of all four student numbers, so the
    // popup has several to offer.
    op::retype(form->Combo4->lineEdit(), QStringLiteral("2400"));
    expectPicture(saveScreenshot(main, QStringLiteral("Frmjf1-popup")));
}

TEST_F(PaymentScreenshots, BrowserWithAClass)
{
    browserOnTheClass();
    expectPicture(saveScreenshot(main, QStringLiteral("frmjf2")));
}

// Many schools name a class by its grade and major, as the demo school does: the longest names the
// tree and the grid's class column show.
TEST_F(PaymentScreenshots, BrowserWithClassesNamedByGradeAndMajor)
{
    // The class, its student and the payment are stored before the browser is opened, although the
    // main window is already up.
    insert(QStringLiteral("class"), {u8("2024级"), u8("2024级计算机1班"), u8("302"), u8("三年"),
                                     u8("计算机应用"), u8("李秀英"), u8("无")});
    insert(QStringLiteral("xj"),
           {u8("24101"), u8("欧阳晓东"), u8("男"), u8("2024级计算机1班"), QStringLiteral("2008-05-02"),
            u8("杭州市文一路1号"), QStringLiteral("310013"), QStringLiteral("13905710001"),
            QStringLiteral("2024-09-01"), u8("无")});
    insert(QStringLiteral("jf"), {u8("24101"), u8("2024---2025年度第一学期"), 2500.0, 0.0,
                                  QStringLiteral("2024-09-05"), u8("张老师")});
    browserOn(u8("2024级计算机1班"));
    expectPicture(saveScreenshot(main, QStringLiteral("frmjf2-class-names-with-grade")));
}

TEST_F(PaymentScreenshots, QueryOfTheTermWithItsTotals)
{
    main->choose(QStringLiteral("jiaofeifind"));
    auto *query = ui::ScreenRegistry::find<Frmjf4>();
    ASSERT_NE(query, nullptr);
    // Clicked with the fields as the screen opened them; the test sets no condition of its own.
    op::click(query->Command1);
    expectPicture(saveScreenshot(main, QStringLiteral("Frmjf4")));
}

TEST_F(PaymentScreenshots, DetailWithTheEditorOpen)
{
    frmjf2 *browser = browserOnTheClass();
    // The row is set before the detail window is built, because that window is handed this grid.
    browser->MSF1->setRow(1);
    auto *detail = new Frmjf3(browser->MSF1, browser);
    detail->show();
    op::showActive(detail);
    detail->MSF1->setRow(2);
    detail->MSF1->setCol(2);
    // cellRect is relative to the grid and the mouse events go to its viewport, hence the mapping.
    const QPoint place =
        detail->MSF1->viewport()->mapFrom(detail->MSF1, detail->MSF1->cellRect(2, 2).center());
    QTest::mouseClick(detail->MSF1->viewport(), Qt::LeftButton, {}, place);
    // The double click is what opens the editor in the cell, so it has to come before the picture.
    QTest::mouseDClick(detail->MSF1->viewport(), Qt::LeftButton, {}, place);
    expectPicture(saveScreenshot(detail, QStringLiteral("Frmjf3")));
}

} // namespace
