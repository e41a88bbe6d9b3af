/*
 * Opens the score screens over one class of five students with five courses each, and saves
 * pictures of the windows and of the printed sheets. SetUp stores the classes, exam types,
 * students, scores and course plan, defines the commands and only then opens the main window. Each
 * test chooses a command by its key, fetches the opened screen from the registry and works its
 * controls. Tests that print place a local preview scope around the click, so the documents land
 * in a list to be counted and saved.
 */
#include "classes/classcommands.h"
#include "platform/clock.h"
#include "platform/report/document.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "reports/printing.h"
#include "scores/form7.h"
#include "scores/frmcj1.h"
#include "scores/frmcj2.h"
#include "scores/frmcjtongji.h"
#include "scores/scorecommands.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QList>
#include <QPushButton>

// The score screens as the office sees them: a class's mid-term scores with a few below 60.
namespace {

// Scores and the course plan are both stored under this term, and the entry screen's boxes depend
// on the plan.
const char *const term = "2007---2008年级第二学期";

// Gives each test an open main window over the same score data, with the clock held at a morning
// inside the term used by the rows.
class ScoreScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        // Set before the main window opens, so that screens which look at the date see 10 March
        // 2008, in the second term of 2007---2008.
        Clock::setFixed(QDateTime(QDate(2008, 3, 10), QTime(9, 0)));
        for (const char *name : {"计算机应用1班", "计算机应用2班"})
            insert(QStringLiteral("class"),
                   {QStringLiteral("2007级"), QString::fromUtf8(name), QStringLiteral("301"),
                    QStringLiteral("3"), QStringLiteral("计算机应用"), QStringLiteral("王建国"),
                    QStringLiteral("无")});
        for (const char *type : {"期中考试", "期末考试"})
            insert(QStringLiteral("kaoshileixing"), {QString::fromUtf8(type)});
        const char *const courses[] = {"语文", "数学", "英语", "计算机应用基础", "C语言程序设计"};
        // The order of scores follows the courses array above: scores[1] is the mark for 数学.
        struct Student
        {
            const char *number, *name;
            double scores[5];
        };
        // Five marks lie below 60: one for 07001 (55), three for 07003 (55.7, 58, 49) and one for
        // 07005 (59). The 60 of 07005 sits exactly on the limit, so the picture shows both sides
        // of it.
        const Student students[] = {{"07001", "张伟", {85, 55, 90, 78.5, 66}},
                                    {"07002", "王芳", {92, 88, 95, 90, 87.5}},
                                    {"07003", "李娜", {64.2, 55.7, 58, 61, 49}},
                                    {"07004", "刘洋", {73, 69, 80, 75, 71}},
                                    {"07005", "陈静", {59, 60, 62, 70, 65.25}}};
        for (const Student &s : students) {
            insert(QStringLiteral("xj"), {QString::fromUtf8(s.number),
                                          QString::fromUtf8(s.name),
                                          QStringLiteral("女"),
                                          QStringLiteral("计算机应用1班"),
                                          QStringLiteral("1991-05-01"),
                                          {},
                                          {},
                                          {},
                                          QStringLiteral("2007-09-01"),
                                          {}});
            // One row per student and course, 25 in all; both exam types exist, but the marks are
            // stored under 期末考试 only.
            for (int i = 0; i < 5; ++i)
                insert(QStringLiteral("cj"),
                       {QString::fromUtf8(s.number), QString::fromUtf8(term), QStringLiteral("期末考试"),
                        QString::fromUtf8(courses[i]), s.scores[i]});
        }
        // Five plan rows for the grade, major and term; the entry test relies on this number when
        // it expects kechengnum to be 5.
        for (const char *course : courses)
            insert(QStringLiteral("classkecheng"),
                   {QStringLiteral("2007级"), QStringLiteral("计算机应用"), QStringLiteral("3"),
                    QString::fromUtf8(term), QString::fromUtf8(course)});
        // The commands must be defined before a test can choose them by key.
        classes::defineCommands();
        scores::defineCommands();
        openMain();
    }
    void TearDown() override
    {
        MainWindowShots::TearDown();
        Clock::reset();
    }
};

TEST_F(ScoreScreenshots, BrowserWithScoresBelow60InRed)
{
    main->choose(QStringLiteral("cjbrowse"));
    auto *browser = ui::ScreenRegistry::find<Frmcj1>();
    ASSERT_NE(browser, nullptr);
    // The browser must have come up on the first class, the only one with students; 计算机应用2班 would
    // give an empty grid.
    ASSERT_EQ(browser->Combo1[1]->currentText(), QStringLiteral("计算机应用1班"));
    expectPicture(saveScreenshot(browser->subWindow(), QStringLiteral("Frmcj1")));
}

TEST_F(ScoreScreenshots, EntryWithABoxPerPlannedCourse)
{
    main->choose(QStringLiteral("cjadd"));
    auto *entry = ui::ScreenRegistry::find<frmcj2>();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->kechengnum, 5);
    // The selections that focus moves made during the opening come first.
    op::settle();
    // 07006 is not among the stored students, so number and name are typed as for a newcomer.
    entry->Combo4->setEditText(QStringLiteral("07006"));
    entry->Text2->setText(QStringLiteral("周杰"));
    const char *const typed[] = {"88", "76.5", "91", "0", "0"};
    // Fills one box per planned course; the last two keep a 0, and focus then goes to the first of
    // those.
    for (int k = 0; k < 5; ++k)
        entry->Text1[size_t(k)]->setText(QString::fromLatin1(typed[k]));
    entry->Text1[3]->setFocus();
    expectPicture(saveScreenshot(entry->subWindow(), QStringLiteral("frmcj2")));
}

TEST_F(ScoreScreenshots, QueryHandedToTheBrowsers)
{
    main->choose(QStringLiteral("cjfind"));
    auto *query = ui::ScreenRegistry::find<Form7>();
    ASSERT_NE(query, nullptr);
    // Only two of the fields are filled, and both values match the stored class and plan rows.
    op::type(query->Text1[0], QStringLiteral("2007级"));
    op::type(query->Text1[2], QStringLiteral("计算机应用"));
    expectPicture(saveScreenshot(query->subWindow(), QStringLiteral("Form7")));
    op::click(query->Command1);
    // Taken of the main window, since the click hands the query on to other screens inside it.
    expectPicture(saveScreenshot(main, QStringLiteral("Form7-result-in-MDIForm1")));
}

TEST_F(ScoreScreenshots, StatisticsOfTheGradeWithTheDistributionOfACourse)
{
    main->choose(QStringLiteral("cjtongji"));
    auto *statistics = ui::ScreenRegistry::find<Frmcjtongji>();
    ASSERT_NE(statistics, nullptr);
    // Confirms the starting course before another entry is chosen by position, so the change below
    // is a real step from a known state.
    ASSERT_EQ(statistics->Combo1[4]->currentText(), QStringLiteral("语文"));
    statistics->Combo1[4]->choose(1);
    expectPicture(saveScreenshot(statistics->subWindow(), QStringLiteral("Frmcjtongji")));
    expectPicture(saveScreenshot(main, QStringLiteral("Frmcjtongji-in-MDIForm1")));

    QList<report::Document> printed;
    // Declared after printed, so the scope ends first and its callback cannot append to a
    // destroyed list.
    reports::PreviewScope preview([&](const report::Document &document) { printed << document; });
    statistics->Command2->click();
    ASSERT_EQ(printed.size(), 1);
    savePages(printed[0], QStringLiteral("成绩统计"));
}

TEST_F(ScoreScreenshots, ClassSheetAndTranscriptOnPaper)
{
    main->choose(QStringLiteral("cjbrowse"));
    auto *browser = ui::ScreenRegistry::find<Frmcj1>();
    ASSERT_NE(browser, nullptr);
    expectPicture(saveScreenshot(browser->subWindow(), QStringLiteral("Frmcj1-with-print-buttons")));
    QList<report::Document> printed;
    reports::PreviewScope preview([&](const report::Document &document) { printed << document; });
    browser->Command3->click();
    ASSERT_EQ(printed.size(), 1);
    savePages(printed[0], QStringLiteral("班级成绩单"));
    // The transcript is for one student, so the grid row is set before the button is clicked. The
    // list still holds the class sheet, which is why the size is now 2 and the transcript is entry
    // 1.
    browser->MSF1->setRow(3);
    browser->Command4->click();
    ASSERT_EQ(printed.size(), 2);
    savePages(printed[1], QStringLiteral("学生成绩单"));
}

} // namespace
