/*
 * Drives the registration window in add and modify mode and compares the message, the focus and
 * the stored rows with what was typed. A test opens the window with openAdd or openModify, fills
 * boxes by index and saves with Command1; boxes 0 to 6 are single lines and 7 is the remark.
 * Saving writes to xj. In modify mode a changed student number must also reach the payments in jf
 * and the scores in cj, and an open browser has to follow a save at once.
 */
#include "tests/students/registration.h"

#include "core/module1.h"
#include "platform/db/database.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtoolbar.h"
#include "platform/ui/keyedtree.h"
#include "shell/mdiform1.h"
#include "students/form1.h"
#include "students/form3.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

TEST_F(Registration, OpensInAddModeWithTodayAsEnrolmentAndTheFirstClassAndSex)
{
    form = openAdd();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("登记"));
    // Today is 2 September 2024 in these tests. Boxes show dates without leading zeros, while the
    // table keeps them as 2024-09-02.
    EXPECT_EQ(line(6)->text(), QStringLiteral("2024/9/2"));
    EXPECT_EQ(form->Combo1[0]->currentText(), QStringLiteral("女"));
    EXPECT_EQ(form->Combo1[1]->currentText(), QStringLiteral("会计1班"));
    EXPECT_EQ(form->Combo1[1]->count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[0].widget());
}

struct RequiredCase
{
    std::vector<int> empty; // boxes left without any character
    const char *message;
    // Index of the box that gets the focus, the lowest one in empty: {5, 7} gives 5.
    int focus;

    friend void PrintTo(const RequiredCase &c, std::ostream *os) { *os << c.message; }
};

class RequiredFields : public Registration, public ::testing::WithParamInterface<RequiredCase>
{
};

TEST_P(RequiredFields, FirstEmptyBoxInIndexOrderIsNamedAndNothingIsWritten)
{
    form = openAdd();
    // Makes the boxes acceptable first, so that the ones emptied next are the only reason for a
    // refusal.
    fillValid();
    for (int index : GetParam().empty)
        enter(index, QString());
    {
        ScriptedMessages messages;
        messages.expectWarning(u8(GetParam().message));
        op::click(form->Command1);
    }
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[size_t(GetParam().focus)].widget());
    EXPECT_EQ(count(QStringLiteral("xj")), 0);
}

// Each box from 0 to 7 is the first empty one in one case. The further ones, such as 6 in {2, 6},
// show that the check stops at the lowest index and gives a single message.
INSTANTIATE_TEST_SUITE_P(Order, RequiredFields,
                         ::testing::Values(RequiredCase{{0, 1, 2, 3, 4, 5, 6, 7}, "学号：不能为空！", 0},
                                           RequiredCase{{1, 7}, "姓名：不能为空！", 1},
                                           RequiredCase{{2, 6}, "出生年月：不能为空！", 2},
                                           RequiredCase{{3, 5}, "家庭住址：不能为空！", 3},
                                           RequiredCase{{4}, "邮政编码：不能为空！", 4},
                                           RequiredCase{{5, 7}, "联系电话：不能为空！", 5},
                                           RequiredCase{{6, 7}, "入学时间：不能为空！", 6},
                                           RequiredCase{{7}, "备注：不能为空！", 7}));

TEST_F(Registration, AddStoresNumberAndNameTrimmedTheRestAsTypedAndEmptiesTheBoxes)
{
    form = openAdd();
    fillValid();
    enter(0, QStringLiteral(" 101 "));
    enter(3, u8("幸福路1号  "));
    // Blanks alone count as filled in: only a box without a character is refused, and the two
    // blanks are stored as they are.
    enter(7, QStringLiteral("  "));
    form->Combo1[0]->choose(1);
    form->Combo1[1]->chooseText(u8("计算机1班"));
    ScriptedMessages noMessage;
    op::click(form->Command1);

    // The number has lost its blanks, while the address keeps the two at its end.
    EXPECT_EQ(student("101"), rowsOf({{"101", "李明", "男", "计算机1班", "2008-03-01", "幸福路1号  ",
                                       "100000", "13800000000", "2024-09-01", "  "}}));
    // Takes in box 6: after a save the enrolment date stays empty and is not set to today as on
    // opening. The chosen class remains for the next student.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(line(i)->text().isEmpty()) << i;
    EXPECT_TRUE(remark()->toPlainText().isEmpty());
    EXPECT_EQ(form->Combo1[1]->currentText(), u8("计算机1班"));
    EXPECT_EQ(ui::ScreenRegistry::find<Form1>(), form);
}

TEST_F(Registration, NumberWithBlanksIsADuplicateOfTheStoredNumber)
{
    addStudent("101", "张三", "计算机1班");
    form = openAdd();
    fillValid();
    // The box takes five characters: room for a blank on each side of a three-digit number.
    enter(0, QStringLiteral(" 101 "));
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("已经存在该学号的记录,学号不能重复！"));
        op::click(form->Command1);
    }
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[0].widget());
    // The text is selected as a whole, so the next typing replaces it; the other entries stay for
    // another try.
    EXPECT_EQ(line(0)->selectedText(), QStringLiteral(" 101 "));
    EXPECT_EQ(count(QStringLiteral("xj")), 1);
    EXPECT_EQ(line(1)->text(), u8("李明"));
}

struct DateCase
{
    // Index of the box under test, 2 for the date of birth or 6 for the enrolment.
    int box;
    const char *typed;

    friend void PrintTo(const DateCase &c, std::ostream *os)
    {
        *os << '"' << c.typed << "\" in box " << c.box;
    }
};

class DateRefusal : public Registration, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(DateRefusal, IsToldTheFormAndLandsInTheDateBox)
{
    form = openAdd();
    fillValid();
    enter(GetParam().box, u8(GetParam().typed));
    {
        ScriptedMessages messages;
        messages.expect(u8("应输入日期 mm-dd-yy"), msg::Icon::Information, msg::Buttons::Ok, u8("警告"));
        op::click(form->Command1);
    }
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[size_t(GetParam().box)].widget());
    EXPECT_EQ(line(GetParam().box)->selectedText(), u8(GetParam().typed));
    EXPECT_EQ(count(QStringLiteral("xj")), 0);
}

// The values fail in different ways: 13-45-07 has neither a valid month nor a valid day, 2-30-07
// has the right form but February has no 30th, 明天 is no date at all, and 2024-13-01 puts the year
// first with a month 13.
INSTANTIATE_TEST_SUITE_P(Dates, DateRefusal,
                         ::testing::Values(DateCase{2, "13-45-07"}, DateCase{2, "2-30-07"},
                                           DateCase{6, "明天"}, DateCase{6, "2024-13-01"}));

TEST_F(Registration, WithoutClassesTheWindowSaysSoAndOffersNoClass)
{
    // The window looks for classes while it opens, so they must be gone before openAdd.
    Module1::runsql(db::Query("delete from class"));
    ScriptedMessages messages;
    messages.expect(u8("请先设置班级部署！"), msg::Icon::None, msg::Buttons::Ok, u8("警告"));
    form = openAdd();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Combo1[1]->count(), 0);
    // Without classes the preparation ends early: the enrolment date, filled in on a normal
    // opening, stays empty too.
    EXPECT_TRUE(line(6)->text().isEmpty());
}

TEST_F(Registration, EnterMovesOnAndTheRemarkKeepsItsLineBreak)
{
    form = openAdd();
    line(0)->setFocus();
    QTest::keyClick(line(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->Combo1[0]);
    remark()->setFocus();
    QTest::keyClick(remark(), Qt::Key_Return);
    // The key does two things here: it puts a line break into the remark and still moves the focus
    // on to Command1.
    EXPECT_EQ(remark()->toPlainText(), QStringLiteral("\n"));
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);

    line(5)->setFocus();
    QTest::keyClick(line(5), Qt::Key_Return);
    // The text of box 6 is selected on entering it; pending events are handled before that is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[6].widget());
    EXPECT_EQ(line(6)->selectedText(), QStringLiteral("2024/9/2"));
}

TEST_F(Registration, TabLeavesTheRemarkForTheButtons)
{
    form = openAdd();
    op::type(remark(), QStringLiteral("ab"));
    // A QPlainTextEdit takes Tab as a character by default, so the unchanged text shows that the
    // key only moved the focus.
    QTest::keyClick(remark(), Qt::Key_Tab);
    EXPECT_EQ(remark()->toPlainText(), QStringLiteral("ab"));
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);
}

TEST_F(Registration, ModifyLoadsTheSelectedStudentTrimsEveryTextAndTheBrowserShowsItAtOnce)
{
    addStudent("10001", "张三", "计算机1班");
    // A second student in the same class shows that the selected one is loaded and that the other
    // row stays as it was.
    addStudent("10002", "李四", "计算机1班");
    form = openModify("10002");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("修改"));
    EXPECT_EQ(line(0)->text(), QStringLiteral("10002"));
    EXPECT_EQ(line(1)->text(), u8("李四"));
    EXPECT_EQ(line(2)->text(), QStringLiteral("2008/3/1"));
    EXPECT_EQ(line(6)->text(), QStringLiteral("2024/9/1"));
    EXPECT_EQ(form->Combo1[1]->currentText(), u8("计算机1班"));

    enter(1, u8(" 李四四 "));
    enter(3, u8("  光明路2号  "));
    // The blank and the line break at the end both go. Changing a student trims these texts,
    // whereas adding one keeps the blanks in address and remark.
    enter(7, u8("转学 \n"));
    {
        ScriptedMessages noMessage;
        op::click(form->Command1);
        op::settle();
    }
    // A saved change closes the window, while after an added student it stays open for the next.
    EXPECT_EQ(ui::ScreenRegistry::find<Form1>(), nullptr);
    EXPECT_EQ(student("10002"), rowsOf({{"10002", "李四四", "男", "计算机1班", "2008-03-01", "光明路2号",
                                         "100000", "13800000000", "2024-09-01", "转学"}}));
    EXPECT_EQ(shownColumn(browser->MSF1, 2), (QStringList{u8("张三"), u8("李四四")}));
    EXPECT_EQ(shownColumn(browser->MSF1, 9), (QStringList{u8("幸福路1号"), u8("光明路2号")}));
    // The flag for modify mode is shared through Module1, so it must not stay set once the window
    // is gone.
    EXPECT_FALSE(Module1::xjmodify);
}

// The student browser left open on the class lists the student as soon as the registration is
// saved, while the window stays in front, emptied for the next one.
TEST_F(Registration, AStudentAddedWhileTheBrowserListsTheClassShowsThereAtOnce)
{
    addStudent("10002", "张三", "计算机1班");
    browser = openBrowser();
    // Makes the browser list this class before the registration window opens; the save then has a
    // shown list to renew.
    doubleClick(browser->TreeView1, classNode(browser->TreeView1, "计算机1班"));
    form = openAdd();
    fillValid();
    form->Combo1[1]->chooseText(u8("计算机1班"));
    {
        ScriptedMessages noMessage;
        op::click(form->Command1);
        op::settle();
    }
    EXPECT_EQ(activeScreen(), form);
    EXPECT_TRUE(line(0)->text().isEmpty());
    // 10001 was stored after 10002 and still comes first, so the list is in order of number and
    // the new row is not just put at the end.
    EXPECT_EQ(shownColumn(browser->MSF1), (QStringList{QStringLiteral("10001"), QStringLiteral("10002")}));
    EXPECT_EQ(shownColumn(browser->MSF1, 2), (QStringList{u8("李明"), u8("张三")}));
}

TEST_F(Registration, StudentMovedToAnotherClassLeavesTheShownClassAtOnce)
{
    addStudent("10001", "张三", "计算机1班");
    addStudent("10002", "李四", "计算机1班");
    // Returns nothing because a failed ASSERT_NE leaves by a plain return. It ends only the
    // lambda, and the test goes on after the call.
    const auto moveToAccounting = [this](const char *number) {
        form = openModify(number);
        ASSERT_NE(form, nullptr);
        form->Combo1[1]->chooseText(u8("会计1班"));
        op::click(form->Command1);
        op::settle();
    };
    moveToAccounting("10002");
    EXPECT_EQ(shownColumn(browser->MSF1), QStringList{QStringLiteral("10001")});
    // Moves the last student out, so the browser has to show a class that has become empty.
    moveToAccounting("10001");
    EXPECT_EQ(column("select count(*) from xj where 班级 = '会计1班'"), QStringList{QStringLiteral("2")});
    // The grid shows its header over empty rows, not the students as they were.
    EXPECT_TRUE(browser->MSF1->text(1, 1).isEmpty());
    EXPECT_TRUE(browser->MSF1->text(2, 1).isEmpty());
    EXPECT_EQ(browser->MSF1->text(0, 1), QStringLiteral("学号"));
}

TEST_F(Registration, ChangedNumberTakesEveryScoreAndPaymentAlong)
{
    addStudent("10001", "张三", "计算机1班");
    addStudent("10002", "李四", "计算机1班");
    addPaymentAndScores("10001");
    // The second student's rows are there to stay: re-keying that reached beyond the changed
    // number would alter the counts below. One call adds one payment and two scores.
    addPaymentAndScores("10002");
    form = openModify("10001");
    ASSERT_NE(form, nullptr);
    enter(0, QStringLiteral("20001"));
    op::click(form->Command1);

    EXPECT_EQ(column("select 学号 from xj order by 学号"),
              (QStringList{QStringLiteral("10002"), QStringLiteral("20001")}));
    EXPECT_EQ(column("select count(*) from jf where 学号 = '10001'"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(column("select count(*) from cj where 学号 = '10001'"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(column("select count(*) from jf where 学号 = '20001'"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(column("select count(*) from cj where 学号 = '20001'"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(column("select count(*) from cj where 学号 = '10002'"), QStringList{QStringLiteral("2")});
}

TEST_F(Registration, NumberOfAnotherStudentIsRefusedAndNothingMerges)
{
    addStudent("10001", "张三", "计算机1班");
    addStudent("10002", "李四", "计算机1班");
    addPaymentAndScores("10001");
    form = openModify("10001");
    ASSERT_NE(form, nullptr);
    // Another student's number. Taking it would put the payments and scores of 10001 under 10002,
    // where they could no longer be told apart.
    enter(0, QStringLiteral("10002"));
    enter(1, u8("王五"));
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("已经存在该学号的记录,学号不能重复！"));
        op::click(form->Command1);
    }
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[0].widget());
    // The refused window keeps the typed name, though the table still has the old one.
    EXPECT_EQ(line(1)->text(), u8("王五"));
    EXPECT_EQ(rows(db::Query("select 学号, 姓名 from xj order by 学号")),
              rowsOf({{"10001", "张三"}, {"10002", "李四"}}));
    EXPECT_EQ(column("select 学号 from jf"), QStringList{QStringLiteral("10001")});
    EXPECT_EQ(column("select distinct 学号 from cj"), QStringList{QStringLiteral("10001")});
}

TEST_F(Registration, RefusedUpdateReKeysNothingAndKeepsTheEntries)
{
    addStudent("10001", "张三", "计算机1班");
    addPaymentAndScores("10001");
    form = openModify("10001");
    ASSERT_NE(form, nullptr);
    // Makes the database turn down updates of xj. The save must then leave the three tables in
    // agreement: jf and cj may not move to 20001 while xj stays at 10001.
    refuseStatements("before update on xj");
    enter(0, QStringLiteral("20001"));
    {
        ScriptedMessages noMessage;
        op::click(form->Command1);
        op::settle();
    }
    // Unlike after a successful change, the window stays open with the typed number.
    EXPECT_EQ(ui::ScreenRegistry::find<Form1>(), form);
    EXPECT_EQ(line(0)->text(), QStringLiteral("20001"));
    EXPECT_EQ(column("select 学号 from xj"), QStringList{QStringLiteral("10001")});
    EXPECT_EQ(column("select 学号 from jf"), QStringList{QStringLiteral("10001")});
    EXPECT_EQ(column("select distinct 学号 from cj"), QStringList{QStringLiteral("10001")});
}

TEST_F(Registration, StudentDeletedWhileBeingChangedIsSavedAsTypedRatherThanLost)
{
    addStudent("10001", "张三", "计算机1班");
    form = openModify("10001");
    ASSERT_NE(form, nullptr);
    // Removes the row behind the window's back, so there is nothing left for an update to change;
    // the save has to store the student all the same, with the class that was loaded.
    ASSERT_TRUE(db::Database::shared().execute(db::Query(u8("delete from xj where 学号 = '10001'"))));
    enter(1, u8("张三丰"));
    op::click(form->Command1);
    op::settle();
    EXPECT_EQ(ui::ScreenRegistry::find<Form1>(), nullptr);
    EXPECT_EQ(rows(db::Query("select 学号, 姓名, 班级 from xj")), rowsOf({{"10001", "张三丰", "计算机1班"}}));
}

// The browser is closed while the registration window is still open in modify mode; a browser
// opened afterwards still lists every grade.
TEST_F(Registration, ABrowserOpenedAfterTheFirstClosedHasItsTree)
{
    addStudent("10001", "张三", "计算机1班");
    form = openModify("10001");
    ASSERT_NE(form, nullptr);
    browser->closeWindow();
    op::settle();
    // The registry must have let go of the closed browser, or the one opened next could not be
    // told from it.
    ASSERT_EQ(ui::ScreenRegistry::find<Form3>(), nullptr);
    browser = openBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->TreeView1->topLevelItemCount(), 1);
}

TEST_F(Registration, AddCommandTurnsTheActiveModifyWindowBackToAddMode)
{
    addStudent("10001", "张三", "计算机1班");
    form = openModify("10001");
    ASSERT_NE(form, nullptr);
    // The window is in front already, so choosing the command brings no activation that could
    // change the mode; the command has to do that itself.
    ASSERT_EQ(ui::ScreenRegistry::area()->activeSubWindow(), form->subWindow());
    main->choose(QStringLiteral("add"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("登记"));
    EXPECT_TRUE(line(0)->text().isEmpty());
    EXPECT_EQ(line(6)->text(), QStringLiteral("2024/9/2"));
}

TEST_F(Registration, AddCommandWithoutClassesStillAddsInsteadOfChangingTheShownStudent)
{
    addStudent("10001", "张三", "计算机1班");
    form = openModify("10001");
    ASSERT_NE(form, nullptr);
    // Taken away only after the student is loaded, so the add command meets the missing classes
    // while the window is in modify mode.
    Module1::runsql(db::Query("delete from class"));
    {
        ScriptedMessages messages;
        messages.expect(u8("请先设置班级部署！"), msg::Icon::None, msg::Buttons::Ok, u8("警告"));
        main->choose(QStringLiteral("add"));
    }
    // Only number and name are typed, as the other boxes still hold the shown student's values. If
    // modify mode had lasted, the save would turn 10001 into 10009 and leave one row instead of
    // two.
    enter(0, QStringLiteral("10009"));
    enter(1, u8("王五"));
    {
        ScriptedMessages noMessage;
        op::click(form->Command1);
        op::settle();
    }
    EXPECT_EQ(rows(db::Query("select 学号, 姓名 from xj order by 学号")),
              rowsOf({{"10001", "张三"}, {"10009", "王五"}}));
    // Still open after the save, as in add mode; a saved change would have closed it.
    EXPECT_EQ(ui::ScreenRegistry::find<Form1>(), form);
}

TEST_F(Registration, ReadOnlyOperatorIsRefusedTheAddCommand)
{
    // Set before the command is chosen. The refusal leaves no registration window, so openAdd
    // returns null.
    Module1::curuser = QStringLiteral("viewer");
    ScriptedMessages messages;
    messages.expect(u8("对不起，你没有管理本功能的权限，请与管理员联系！"), msg::Icon::Information,
                    msg::Buttons::Ok, u8(" 警告"));
    EXPECT_EQ(openAdd(), nullptr);
}

} // namespace
