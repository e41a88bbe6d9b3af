/*
 * Takes pictures of the course catalogue and of the class course plan. The fixture logs in through
 * its base class, fills the tables, defines the course commands and opens the main window last.
 * Each test then opens its screen by command key, fetches it from the screen registry, works it as
 * a user would and saves the picture.
 */
#include "courses/coursecommands.h"
#include "courses/frmclasskecheng1.h"
#include "courses/frmjiben.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The course screens over a small school's catalogue.
namespace {

class CourseScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        const char *const catalogue[][2] = {{"语文", "中等职业教育语文（基础模块）"},
                                            {"数学", "数学（基础模块）上册"},
                                            {"计算机应用基础", "计算机应用基础（第3版）"},
                                            {"会计基础", "会计基础与实务"},
                                            {"英语", "英语（基础模块）1"}};
        for (const auto &course : catalogue)
            insert(QStringLiteral("allkecheng"),
                   {QString::fromUtf8(course[0]), QString::fromUtf8(course[1])});
        insert(QStringLiteral("class"),
               {QStringLiteral("2024级"), QStringLiteral("计算机应用1班"), QStringLiteral("301"),
                QStringLiteral("3"), QStringLiteral("计算机应用"), QStringLiteral("王建国"),
                QStringLiteral("无")});
        courses::defineCommands();
        openMain();
    }
};

TEST_F(CourseScreenshots, CatalogueModifyingAClickedCourse)
{
    main->choose(QStringLiteral("jibenkecheng"));
    auto *catalogue = ui::ScreenRegistry::find<frmjiben>();
    ASSERT_NE(catalogue, nullptr);
    // The cell's centre is converted from the grid's coordinates to those of its viewport, since
    // the click is sent to the viewport.
    const QRect cell = catalogue->MSF1->cellRect(2, 1);
    QTest::mouseClick(catalogue->MSF1->viewport(), Qt::LeftButton, {},
                      catalogue->MSF1->viewport()->mapFrom(catalogue->MSF1, cell.center()));
    op::click(catalogue->Command4);
    // The changed caption proves that the form is in its modifying state before the picture is
    // taken.
    EXPECT_EQ(catalogue->Command4->text(), QStringLiteral("确定"));
    expectPicture(saveScreenshot(catalogue->subWindow(), QStringLiteral("frmjiben")));
}

TEST_F(CourseScreenshots, PlanWithTwoCoursesChosen)
{
    main->choose(QStringLiteral("classkecheng"));
    auto *plan = ui::ScreenRegistry::find<Frmclasskecheng1>();
    ASSERT_NE(plan, nullptr);
    for (const int row : {0, 2})
        plan->List1->item(row)->setCheckState(Qt::Checked);
    op::click(plan->Command3);
    // Ticked after the click on Command3, so this course shows a tick in List1 without having
    // moved: List2 still counts 2.
    plan->List1->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(plan->List2->count(), 2);
    expectPicture(saveScreenshot(plan->subWindow(), QStringLiteral("Frmclasskecheng1")));
    expectPicture(saveScreenshot(main, QStringLiteral("Frmclasskecheng1-in-MDIForm1")));
}

} // namespace
