/*
 * Races two imports of one class list and checks that only one is stored. The second test hands
 * saveAtOnce the full name of the Desk test, which must stay in step with it; Desk brings a window
 * to the point of saving and then clicks. The messages and the table then show one whole import
 * and one whole refusal.
 */
#include "classes/frmclassdaoru.h"
#include "shell/mdiform1.h"
#include "tests/classes/classscreens.h"
#include "tests/support/intakewindow.h"
#include "tests/support/operator.h"
#include "tests/support/twodesks.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Two desks import the same classes at the same moment: both previews find every name free, and the
// import checks them again under the write lock.
class TwoDesksImportingClasses : public ClassScreens
{
protected:
    QTemporaryDir folder;
    Frmclassdaoru *window = nullptr;
};

TEST_F(TwoDesksImportingClasses, Desk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksImportingClasses.TheSameNamesAtOnceAreStoredOnce";
    // The first callback does all the slow work up to an enabled Command2. The second holds
    // nothing but the click, so the two saves can fall together.
    twodesks::runDesk(
        [this] {
            main->choose(QStringLiteral("classdaoru"));
            window = ui::ScreenRegistry::find<Frmclassdaoru>();
            ASSERT_NE(window, nullptr);
            intakewindow::chooseFile(window, intakewindow::writeFile(folder, QStringLiteral("班级.csv"),
                                                                     "年级,班级,教室,年制,专业,班主任\n"
                                                                     "2025级,会计1班,C1,3,会计,赵老师\n"
                                                                     "2025级,会计2班,C2,3,会计,钱老师\n"));
            ASSERT_TRUE(window->Command2->isEnabled());
        },
        [this] { op::click(window->Command2); });
}

TEST_F(TwoDesksImportingClasses, TheSameNamesAtOnceAreStoredOnce)
{
    EXPECT_EQ(
        twodesks::saveAtOnce(*this, "TwoDesksImportingClasses.Desk"),
        (QStringList{QString::fromUtf8("已导入 2 个班级。"),
                     QString::fromUtf8("班级 会计1班 刚刚已被设置（可能是另一个工作台），没有导入任何班级。"
                                       "请重新选择文件检查。")}));
    // Each name stands once: a refused import that had stored even one row would repeat a name
    // here.
    EXPECT_EQ(rows(db::Query("select 班级 from class order by 班级")), rowsOf({{"会计1班"}, {"会计2班"}}));
}

} // namespace
