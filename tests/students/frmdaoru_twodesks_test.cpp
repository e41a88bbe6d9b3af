/*
 * Lets two desks import the same three students at once and checks that the database ends up with
 * one import. The Desk test is the part each desk plays, split into a preparation and a save; the
 * other test starts it by name through saveAtOnce and compares the messages both desks received.
 */
#include "shell/mdiform1.h"
#include "students/frmdaoru.h"
#include "tests/students/studentschool.h"
#include "tests/support/intakewindow.h"
#include "tests/support/operator.h"
#include "tests/support/twodesks.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Two desks import the same sheet at the same moment: both previews find every number free, and the
// import checks them again under the write lock.
class TwoDesksImporting : public StudentSchool
{
protected:
    void SetUp() override
    {
        StudentSchool::SetUp();
        addClass("2024级", "计算机1班");
    }

    QTemporaryDir folder;
    Frmdaoru *window = nullptr;
};

TEST_F(TwoDesksImporting, Desk)
{
    // In an ordinary run this test has nothing to do by itself and is skipped.
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksImporting.TheSameNumbersAtOnceAreStoredOnce";
    // The first step ends with a finished preview, the second is just the press, so that the two
    // imports meet.
    twodesks::runDesk(
        [this] {
            main->choose(QStringLiteral("daoru"));
            window = ui::ScreenRegistry::find<Frmdaoru>();
            ASSERT_NE(window, nullptr);
            intakewindow::chooseFile(
                window, intakewindow::writeFile(folder, QStringLiteral("新生.csv"),
                                                "学号,姓名,性别,班级,出生年月,入学时间\n"
                                                "24001,张三,男,计算机1班,2008-03-01,2024-9-1\n"
                                                "24002,李四,女,计算机1班,2008-03-01,2024-9-1\n"
                                                "24003,王五,男,计算机1班,2008-03-01,2024-9-1\n"));
            ASSERT_TRUE(window->Command2->isEnabled());
        },
        [this] { op::click(window->Command2); });
}

TEST_F(TwoDesksImporting, TheSameNumbersAtOnceAreStoredOnce)
{
    // Whichever desk wins, one message reports 3 students and the other stops at 24001, the first
    // row.
    EXPECT_EQ(twodesks::saveAtOnce(*this, "TwoDesksImporting.Desk"),
              (QStringList{
                  u8("学号 24001 刚刚已被登记（可能是另一个工作台），没有导入任何学生。请重新选择文件检查。"),
                  u8("已导入 3 名学生。")}));
    EXPECT_EQ(column("select 学号 from xj order by 学号"), textsOf({"24001", "24002", "24003"}));
    // One record of 3 rows: the losing desk left no import behind either.
    EXPECT_EQ(column("select 行数 from daoru"), textsOf({"3"}));
}

} // namespace
