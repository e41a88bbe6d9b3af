#include "tests/students/registration.h"

#include "students/form1.h"
#include "tests/support/operator.h"
#include "tests/support/twodesks.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Two desks register a new student under the same number at the same moment: both windows pass
// the number check, and the save checks again under the write lock.
class TwoDesks : public Registration
{
};

TEST_F(TwoDesks, Desk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesks.SameNumberAtOnceStoresOneAndTellsTheOtherDesk";
    twodesks::runDesk(
        [this] {
            form = openAdd();
            ASSERT_NE(form, nullptr);
            fillValid();
        },
        [this] { op::click(form->Command1); });
}

TEST_F(TwoDesks, SameNumberAtOnceStoresOneAndTellsTheOtherDesk)
{
    EXPECT_EQ(twodesks::saveAtOnce(*this, "TwoDesks.Desk"),
              (QStringList{QString(), u8("已经存在该学号的记录,学号不能重复！")}));
    EXPECT_EQ(column("select 学号 from xj where 学号 = ?", {u8("10001")}), textsOf({"10001"}));
}

// Two desks change the same student's number to the same new one at once: the first moves the
// student, the second finds the new number taken (not the student gone, which would add a second
// student under it).
TEST_F(TwoDesks, ModifyDesk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesks.SameRenumberingAtOnceMovesTheStudentOnceAndTellsTheOtherDesk";
    twodesks::runDesk(
        [this] {
            form = openModify("10001");
            ASSERT_NE(form, nullptr);
            enter(0, QStringLiteral("10009"));
        },
        [this] { op::click(form->Command1); });
}

TEST_F(TwoDesks, SameRenumberingAtOnceMovesTheStudentOnceAndTellsTheOtherDesk)
{
    addStudent("10001", "张三", "计算机1班");
    EXPECT_EQ(twodesks::saveAtOnce(*this, "TwoDesks.ModifyDesk"),
              (QStringList{QString(), u8("已经存在该学号的记录,学号不能重复！")}));
    EXPECT_EQ(rows(db::Query("select 学号, 姓名 from xj")), rowsOf({{"10009", "张三"}}));
}

} // namespace
