/*
 * Fills a school with classes, tuition and payments, then pictures the daily fee report and the
 * fee statistics, on screen and as printed pages. The fixture fixes the clock, inserts the rows,
 * issues some receipts and only then opens the main window. Two helpers bring a screen to the
 * wanted state and return null if it did not open, so each test checks the pointer first. Printed
 * output is caught by a preview scope that collects the documents in a list.
 */
#include "core/school.h"
#include "fees/feechart.h"
#include "fees/feecommands.h"
#include "fees/frmjfribao.h"
#include "fees/frmjftongji.h"
#include "payments/paymentcommands.h"
#include "payments/paymentstore.h"
#include "platform/clock.h"
#include "platform/report/document.h"
#include "platform/ui/choice.h"
#include "reports/printing.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QPushButton>

// The fee office's day: a school of two grades whose classes have paid in part, two operators at
// the counter on the first days of the term.
namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

const char *const term = "2024---2025年度第一学期";

class FeeScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        // A fixed time keeps whatever the screens derive from the clock the same on each run;
        // TearDown has to undo it.
        Clock::setFixed(QDateTime(QDate(2024, 9, 3), QTime(17, 0)));
        ASSERT_TRUE(school::change({u8("杭州市信息职业技术学校"), {}}));
        struct Class
        {
            const char *grade;
            const char *name;
            const char *major;
            double tuition;
            int students;
            // The first this many students of the class have a payment row; the rest have none.
            int paying;
        };
        const Class classes[] = {{"2023级", "会计1班", "会计", 2800, 9, 8},
                                 {"2023级", "计算机应用1班", "计算机应用", 3200, 10, 6},
                                 {"2024级", "电子商务1班", "电子商务", 3000, 8, 7},
                                 {"2024级", "会计2班", "会计", 2800, 9, 4},
                                 {"2024级", "数控技术1班", "数控技术", 3500, 7, 7}};
        // Indexed by the student's place in the class, so no class above may have more than these
        // ten students.
        const char *const names[] = {"张伟", "王芳", "李娜", "刘洋", "陈静",
                                     "杨磊", "赵敏", "黄强", "周婷", "吴浩"};
        // Runs on across the classes: the first holds 24001 to 24009, the second starts at 24010.
        int number = 0;
        for (const Class &c : classes) {
            insert(QStringLiteral("class"),
                   {u8(c.grade), u8(c.name), u8("301"), u8("三年"), u8(c.major), u8("王建国"), u8("无")});
            insert(QStringLiteral("xuefei"), {u8(c.grade), u8(c.major), u8("三年"), u8(term), c.tuition});
            for (int i = 0; i < c.students; ++i) {
                // Padded with zeros to three digits, so the first student becomes 24001.
                const QString student = QStringLiteral("24%1").arg(++number, 3, 10, QLatin1Char('0'));
                insert(QStringLiteral("xj"),
                       {student, u8(names[i]), u8("男"), u8(c.name), QStringLiteral("2008-03-15"),
                        u8("杭州市文三路88号"), QStringLiteral("310012"), QStringLiteral("13905710000"),
                        QStringLiteral("2024-09-01"), u8("无")});
                if (i >= c.paying)
                    continue;
                // Every third one pays part; the counter has two desks on the 2nd and the 3rd.
                const double paid = i % 3 == 2 ? c.tuition - 500.5 : c.tuition;
                // Paid and owed add up to the tuition: for i = 2 at 2800 that is 2299.5 and 500.5.
                // Even i pays on the 2nd and odd i on the 3rd, while the operator changes every
                // two students, so four students in a row cover both desks on both days. The
                // receipts issued below belong to students with even i, whose payments carry the
                // 2nd, the day passed to receiptFor.
                insert(QStringLiteral("jf"),
                       {student, u8(term), paid, c.tuition - paid,
                        i % 2 ? QStringLiteral("2024-09-03") : QStringLiteral("2024-09-02"),
                        i % 4 < 2 ? u8("张老师") : u8("李会计")});
            }
        }
        // The morning's receipts were printed, the afternoon's not yet.
        for (const char *printed : {"24001", "24005", "24010", "24003", "24007"})
            ASSERT_TRUE(payments::store::receiptFor(u8(printed), u8(term), QDate(2024, 9, 2)));
        payments::defineCommands();
        fees::defineCommands();
        openMain();
    }
    void TearDown() override
    {
        // The window goes first and the clock after it, so the window lives wholly under the fixed
        // time and later tests get the normal clock back.
        MainWindowShots::TearDown();
        Clock::reset();
    }

    // The daily report asked for the first two days of the term.
    Frmjfribao *reportOfTwoDays(QPushButton *Frmjfribao::*button)
    {
        // The caller passes a pointer to member to choose the button: Command1 for the report on
        // screen, Command2 for the one on paper.
        main->choose(QStringLiteral("jiaofeiribao"));
        auto *report = ui::ScreenRegistry::find<Frmjfribao>();
        if (!report)
            return nullptr;
        // The days are typed without leading zeros, unlike the stored rows, and both are in place
        // before the button is clicked.
        op::retype(report->Text1[fees::From], QStringLiteral("2024-9-2"));
        op::retype(report->Text1[fees::To], QStringLiteral("2024-9-3"));
        op::click(report->*button);
        return report;
    }

    // 交费统计 on 2022级 of classes 汽修1班 to 汽修<count>班, a student in each who paid in part.
    Frmjftongji *chartOfManyClasses(int count)
    {
        for (int i = 1; i <= count; ++i) {
            const QString className = QStringLiteral("汽修%1班").arg(i);
            insert(QStringLiteral("class"),
                   {u8("2022级"), className, u8("301"), u8("三年"), u8("汽修"), u8("王建国"), u8("无")});
            // The prefix 22 keeps these numbers apart from the 24 numbers of SetUp.
            const QString student = QStringLiteral("22%1").arg(i, 3, 10, QLatin1Char('0'));
            insert(QStringLiteral("xj"),
                   {student, u8("张伟"), u8("男"), className, QStringLiteral("2007-03-15"),
                    u8("杭州市文三路88号"), QStringLiteral("310012"), QStringLiteral("13905710000"),
                    QStringLiteral("2022-09-01"), u8("无")});
            // The two amounts always add up to 3000: class 1 has 2900 paid and 100 owed, class 24
            // has 600 and 2400. The bars therefore differ from class to class.
            insert(QStringLiteral("jf"), {student, u8(term), 3000.0 - 100 * i, 100.0 * i,
                                          QStringLiteral("2024-09-02"), u8("张老师")});
        }
        // Opened only after the rows are in, and the grade is chosen last, when the screen exists.
        main->choose(QStringLiteral("jiaofeitongji"));
        auto *chart = ui::ScreenRegistry::find<Frmjftongji>();
        if (chart)
            chart->Combo1[0]->chooseText(u8("2022级"));
        return chart;
    }
};

TEST_F(FeeScreenshots, DayReportOfTwoDays)
{
    ASSERT_NE(reportOfTwoDays(&Frmjfribao::Command1), nullptr);
    expectPicture(saveScreenshot(main, QStringLiteral("Frmjfribao")));
}

TEST_F(FeeScreenshots, DayReportOnPaper)
{
    QList<report::Document> printed;
    // The lambda appends to the list by reference, so the list is declared first and outlives the
    // scope. The button must be clicked while the scope is alive.
    reports::PreviewScope scope([&](const report::Document &document) { printed << document; });
    ASSERT_NE(reportOfTwoDays(&Frmjfribao::Command2), nullptr);
    ASSERT_EQ(printed.size(), 1);
    savePages(printed.first(), QStringLiteral("DayReport"));
}

TEST_F(FeeScreenshots, ChartOfTheTerm)
{
    main->choose(QStringLiteral("jiaofeitongji"));
    auto *chart = ui::ScreenRegistry::find<Frmjftongji>();
    ASSERT_NE(chart, nullptr);
    expectPicture(saveScreenshot(main, QStringLiteral("Frmjftongji")));
    // The picture the README shows, as the window saves it.
    QList<report::Document> printed;
    reports::PreviewScope scope([&](const report::Document &document) { printed << document; });
    op::click(chart->Command2);
    // One click must give one document; the check also guards first() against an empty list.
    ASSERT_EQ(printed.size(), 1);
    savePages(printed.first(), QStringLiteral("FeeStatistics"));
}

// A grade of 24 classes: the class names and the figures stand upright where a class has too little room.
TEST_F(FeeScreenshots, ChartOfAManyClassedGrade)
{
    Frmjftongji *chart = chartOfManyClasses(24);
    ASSERT_NE(chart, nullptr);
    // Compares with an unsigned literal because size() is unsigned. One bar per class means that
    // none was dropped for lack of room.
    ASSERT_EQ(chart->Chart1->drawnBars().size(), 24u);
    expectPicture(saveScreenshot(main, QStringLiteral("Frmjftongji-many")));
}

// A grade of 200 classes: too many to name, the bars stand alone under their grade.
TEST_F(FeeScreenshots, ChartOfMoreClassesThanNames)
{
    Frmjftongji *chart = chartOfManyClasses(200);
    ASSERT_NE(chart, nullptr);
    // Lets pending work finish before the bars are read.
    op::settle();
    ASSERT_EQ(chart->Chart1->drawnBars().size(), 200u);
    EXPECT_FALSE(chart->Chart1->classNamesShown());
    expectPicture(saveScreenshot(main, QStringLiteral("Frmjftongji-unnamed")));
}

} // namespace
