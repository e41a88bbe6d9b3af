/*
 * Drives the student browser through its tree, grid and toolbar, then checks the grid, the message
 * boxes and the rows left in the tables xj, jf and cj. The shared fixture stores three classes and
 * five students before it opens the window, so the first tree already holds them; a test that
 * changes the classes afterwards calls tree() before it looks for a node. Double-clicking a node
 * fills the grid, clicking a row picks a student, and the toolbar buttons act on that row. The
 * operator, the right and the modify and query flags live in Module1, where tests set or read them
 * directly.
 */
#include "tests/students/studentschool.h"

#include "core/module1.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtoolbar.h"
#include "platform/ui/keyedtree.h"
#include "reports/printing.h"
#include "shell/mdiform1.h"
#include "students/form1.h"
#include "students/form3.h"
#include "students/form4.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

namespace {

class Browser : public StudentSchool
{
protected:
    // Classes are stored out of order on purpose: 计算机2班 goes in first, yet 计算机1班 must become child
    // 0 of its grade. The browser opens last, once all the data is there.
    void SetUp() override
    {
        StudentSchool::SetUp();
        addClass("2024级", "计算机2班");
        addClass("2024级", "计算机1班");
        addClass("2023级", "会计1班");
        // Numbers in neither class nor number order, so the grid's order is the query's doing.
        addStudent("24105", "赵六", "计算机2班");
        addStudent("24002", "李四", "计算机1班");
        addStudent("23001", "王五", "会计1班");
        addStudent("24001", "张三", "计算机1班");
        addStudent("24101", "孙七", "计算机2班");
        form = openBrowser();
    }

    // Keys follow the sorted position of a grade, not its name: the first is 年级, and each later
    // one adds a "1". With the fixture's data 年级 is 2023级 and 年级1 is 2024级; storing an earlier
    // grade and rebuilding the tree shifts both.
    QTreeWidgetItem *grade(const char *key) const { return form->TreeView1->node(u8(key)); }
    void clickButton(const char *key) { op::click(form->Toolbar1->button(u8(key))); }

    Form3 *form = nullptr;
};

// Checks one complete row as well as the order, because grade, major and length of study have to
// arrive from the student's class along with the student's own fields.
TEST_F(Browser, GradeNodeListsItsStudentsByClassThenNumberWithTheirClassData)
{
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u8("浏览学生档案"));
    doubleClick(form->TreeView1, grade("年级1"));
    EXPECT_EQ(shownColumn(form->MSF1), (QStringList{u8("24001"), u8("24002"), u8("24101"), u8("24105")}));
    EXPECT_EQ(shownColumn(form->MSF1, 5),
              (QStringList{u8("计算机1班"), u8("计算机1班"), u8("计算机2班"), u8("计算机2班")}));
    // 50 rows before the first student, one more for each: a band of 49 empty rows stays below.
    EXPECT_EQ(form->MSF1->rows(), 54);
    // The four students fill rows 1 to 4 under the header, so the current row lands on 5, the
    // first empty one. No student counts as selected until a row is clicked.
    EXPECT_EQ(form->MSF1->row(), 5);
    QStringList first;
    // Column 0 is expected to be blank; the student's data starts at column 1, which is why the
    // header loop below starts there.
    for (int col = 0; col < 14; ++col)
        first << form->MSF1->text(1, col);
    EXPECT_EQ(first, (QStringList{{},
                                  u8("24001"),
                                  u8("张三"),
                                  u8("男"),
                                  u8("2024级"),
                                  u8("计算机1班"),
                                  u8("计算机"),
                                  u8("三年"),
                                  u8("2008/3/1"),
                                  u8("幸福路1号"),
                                  u8("100000"),
                                  u8("13800000000"),
                                  u8("2024/9/1"),
                                  u8("无")}));
    QStringList headers;
    for (int col = 1; col < 14; ++col)
        headers << form->MSF1->text(0, col);
    EXPECT_EQ(headers.join(u8("|")),
              u8("学号|姓名|性别|年级|班级|专业|年制|出生年月|家庭住址|邮政编码|联系电话|入学时间|备注"));
    // The mask drops the vertical alignment bits, so only the horizontal part is compared.
    EXPECT_EQ(form->MSF1->headerAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

using StudentBrowserOrder = StudentSchool;

// Within a grade the classes come by pinyin (qi before shu); by character code 数控 would be first.
TEST_F(StudentBrowserOrder, AGradeListsItsClassesInPinyinOrder)
{
    // This suite runs on StudentSchool without the Browser data, so 2025级 is the only grade and
    // gets the plain key 年级. The lower number sits in 数控1班, so sorting by number alone would give
    // the opposite order and fail.
    addClass("2025级", "数控1班");
    addClass("2025级", "汽修1班");
    addStudent("25001", "周一", "数控1班");
    addStudent("25002", "吴二", "汽修1班");
    Form3 *form = openBrowser();
    ASSERT_NE(form, nullptr);
    doubleClick(form->TreeView1, form->TreeView1->node(u8("年级")));
    EXPECT_EQ(shownColumn(form->MSF1), (QStringList{u8("25002"), u8("25001")}));
    EXPECT_EQ(shownColumn(form->MSF1, 5), (QStringList{u8("汽修1班"), u8("数控1班")}));
}

// The list without a condition: every student of the school, in the order a node lists them.
TEST_F(Browser, ListWithoutConditionsShowsEveryStudentByGradeClassAndNumber)
{
    // Goes past the tree and hands the browser a query with an empty condition. Five students give
    // 50 + 5 = 55 rows.
    form->showQuery(students::listQuery({}, students::Order::Ascending), form->windowTitle());
    EXPECT_EQ(shownColumn(form->MSF1),
              (QStringList{u8("23001"), u8("24001"), u8("24002"), u8("24101"), u8("24105")}));
    EXPECT_EQ(form->MSF1->rows(), 55);
}

TEST_F(Browser, ClassNodeListsItsClassAndAClassNamedLikeAGradeListsBoth)
{
    // Child 1 of 2024级 is 计算机2班, whose students were stored as 24105, then 24101.
    doubleClick(form->TreeView1, grade("年级1")->child(1));
    EXPECT_EQ(shownColumn(form->MSF1), (QStringList{u8("24101"), u8("24105")}));

    // The new class belongs to 2023级 but bears the name 2024级, so the node's text fits both a
    // grade and a class. 23999 comes first because its own grade, 2023级, sorts ahead of 2024级.
    addClass("2023级", "2024级");
    addStudent("23999", "钱八", "2024级");
    form->tree();
    doubleClick(form->TreeView1, grade("年级1"));
    EXPECT_EQ(shownColumn(form->MSF1),
              (QStringList{u8("23999"), u8("24001"), u8("24002"), u8("24101"), u8("24105")}));
}

TEST_F(Browser, FiveGradesAreKeyedInGradeOrder)
{
    // The three grades go in unsorted and fall before and after the fixture's two, so keys handed
    // out in storage order would not match the expected list.
    for (const char *extra : {"2026级", "2022级", "2025级"})
        addClass(extra, "一班");
    form->tree();
    QStringList grades;
    for (const char *key : {"年级", "年级1", "年级11", "年级111", "年级1111"}) {
        ASSERT_NE(grade(key), nullptr) << key;
        grades << grade(key)->text(0);
    }
    EXPECT_EQ(grades, (QStringList{u8("2022级"), u8("2023级"), u8("2024级"), u8("2025级"), u8("2026级")}));
    EXPECT_EQ(form->TreeView1->topLevelItemCount(), 5);
}

TEST_F(Browser, DeleteTakesPaymentsAndScoresAlongAndRefreshesTheNode)
{
    // Both students of the class get a payment and scores, so the counts can show that the delete
    // reaches only the selected student's rows.
    addPaymentAndScores("24002");
    addPaymentAndScores("24001");
    doubleClick(form->TreeView1, grade("年级1")->child(0));
    // Row 2 is 24002, since 计算机1班 lists 24001 in row 1.
    clickCell(form->MSF1, 2);
    {
        ScriptedMessages messages;
        messages.expect(
            u8("确定要删除学号为 24002 的记录吗？\n\r该操作会导致该学生交费记录和成绩记录的丢失！确定吗？"),
            msg::Icon::Warning, msg::Buttons::OkCancel, u8("警告"));
        clickButton("del");
    }
    EXPECT_EQ(column("select count(*) from xj where 学号 = '24002'"), QStringList{u8("0")});
    EXPECT_EQ(column("select count(*) from jf where 学号 = '24002'"), QStringList{u8("0")});
    EXPECT_EQ(column("select count(*) from cj where 学号 = '24002'"), QStringList{u8("0")});
    EXPECT_EQ(column("select count(*) from cj where 学号 = '24001'"), QStringList{u8("2")});
    // No node is clicked again after the delete; the grid has to reload the class by itself.
    EXPECT_EQ(shownColumn(form->MSF1), QStringList{u8("24001")});
}

TEST_F(Browser, CancelledDeleteKeepsEverything)
{
    addPaymentAndScores("24001");
    doubleClick(form->TreeView1, grade("年级1")->child(0));
    clickCell(form->MSF1, 1);
    {
        ScriptedMessages messages;
        // The same question as for a real delete, answered with Cancel. Afterwards the five
        // students, the one payment and the two scores must all still be counted.
        messages.expect(
            u8("确定要删除学号为 24001 的记录吗？\n\r该操作会导致该学生交费记录和成绩记录的丢失！确定吗？"),
            msg::Icon::Warning, msg::Buttons::OkCancel, u8("警告"), msg::Answer::Cancel);
        clickButton("del");
    }
    EXPECT_EQ(count(u8("xj")), 5);
    EXPECT_EQ(count(u8("jf")), 1);
    EXPECT_EQ(count(u8("cj")), 2);
}

// One refused click: who clicks which button, with or without a row selected, and the exact
// message box expected. The title is compared too, including the leading space that the messages
// about rights carry.
struct RefusalCase
{
    const char *operatorName;
    const char *button;
    bool rowSelected;
    const char *message;
    msg::Icon icon;
    const char *title;

    // GoogleTest finds this function through the argument's type and uses it to describe the case
    // in its output.
    friend void PrintTo(const RefusalCase &c, std::ostream *os)
    {
        *os << c.operatorName << " clicks " << c.button << (c.rowSelected ? " on a row" : " on no row");
    }
};

class Refusal : public Browser, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(Refusal, ChangesNothingAndOpensNothing)
{
    const RefusalCase &c = GetParam();
    addPaymentAndScores("24001");
    doubleClick(form->TreeView1, grade("年级1")->child(0));
    // Without this click the current row stays on the empty row below the students, which is the
    // "no row" case.
    if (c.rowSelected)
        clickCell(form->MSF1, 1);
    // The operator changes after the browser is open, so the refusal has to come from a check made
    // when the button is clicked.
    Module1::curuser = u8(c.operatorName);
    {
        ScriptedMessages messages;
        messages.expect(u8(c.message), c.icon, msg::Buttons::Ok, u8(c.title));
        clickButton(c.button);
    }
    // Form1 is the window that a permitted modify would open; neither it nor its xjmodify flag may
    // be left behind by a refusal.
    EXPECT_EQ(ui::ScreenRegistry::find<Form1>(), nullptr);
    EXPECT_FALSE(Module1::xjmodify);
    EXPECT_EQ(count(u8("xj")), 5);
    EXPECT_EQ(count(u8("cj")), 2);
}

// The first three cases fix the order of the checks: without a row even the read-only viewer hears
// that nothing is selected, not that the right is missing. With a row, viewer and cashier get
// different texts.
INSTANTIATE_TEST_SUITE_P(
    Rights, Refusal,
    ::testing::Values(RefusalCase{"viewer", "modi", false, "你还没有选择记录！", msg::Icon::Warning, "警告"},
                      RefusalCase{"viewer", "del", false, "你还没有选择记录！", msg::Icon::Warning, "警告"},
                      RefusalCase{"Admin", "modi", false, "你还没有选择记录！", msg::Icon::Warning, "警告"},
                      RefusalCase{"viewer", "modi", true,
                                  "对不起，你是只读用户不能修改记录，请与管理员联系！",
                                  msg::Icon::Information, " 警告"},
                      RefusalCase{"viewer", "del", true, "对不起，你是只读用户不能删除记录，请与管理员联系！",
                                  msg::Icon::Information, " 警告"},
                      RefusalCase{"cashier", "modi", true, "对不起，你没有管理本功能的权限，请与管理员联系！",
                                  msg::Icon::Information, " 警告"},
                      RefusalCase{"cashier", "del", true, "对不起，你没有管理本功能的权限，请与管理员联系！",
                                  msg::Icon::Information, " 警告"}));

// A class without students shows the header alone; the header row is never taken for a student.
TEST_F(Browser, AClassWithoutStudentsOffersNothingToModifyOrDelete)
{
    addClass("2022级", "空班");
    form->tree();
    // 2022级 sorts before the fixture's grades, so after the rebuild it holds the key 年级 and 空班 is
    // its only class.
    doubleClick(form->TreeView1, grade("年级")->child(0));
    ASSERT_EQ(form->TreeView1->currentItem()->text(0), u8("空班"));
    // With no students the first empty row is row 1, directly under the header.
    EXPECT_EQ(form->MSF1->row(), 1);
    // Admin rules out a refusal for lack of rights, so the message can only come from the missing
    // selection.
    Module1::curuser = u8("Admin");
    for (const char *button : {"modi", "del"}) {
        ScriptedMessages messages;
        messages.expect(u8("你还没有选择记录！"), msg::Icon::Warning, msg::Buttons::Ok, u8("警告"));
        clickButton(button);
    }
    EXPECT_EQ(ui::ScreenRegistry::find<Form1>(), nullptr);
    EXPECT_FALSE(Module1::xjmodify);
    EXPECT_EQ(count(u8("xj")), 5);
}

TEST_F(Browser, ReadOnlyOperatorBrowsesAndIsAskedAfreshBeforeADelete)
{
    // A read-only operator's earlier answer would still be in curright; the delete asks again.
    Module1::curright = u8("readonly");
    doubleClick(form->TreeView1, grade("年级"));
    clickCell(form->MSF1, 1);
    ScriptedMessages messages;
    // The question appearing at all shows that the stale "readonly" was not used, as that answer
    // would have brought a refusal. Cancel ends the test without a delete.
    messages.expect(
        u8("确定要删除学号为 23001 的记录吗？\n\r该操作会导致该学生交费记录和成绩记录的丢失！确定吗？"),
        msg::Icon::Warning, msg::Buttons::OkCancel, u8("警告"), msg::Answer::Cancel);
    clickButton("del");
    EXPECT_EQ(Module1::curright, u8("admin"));
}

TEST_F(Browser, PrintingTheCurrentRecordsBeforeAnyNodeSaysThereAreNone)
{
    int previews = 0;
    // While this scope lives, documents go to the callback, which counts them; the count must stay
    // 0.
    reports::PreviewScope preview([&](const report::Document &) { ++previews; });
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("没有当前记录！"));
        form->Toolbar1->menuEntry(u8("dang"))->trigger();
    }
    EXPECT_EQ(previews, 0);
}

TEST_F(Browser, PrintingHandsTheShownQueryOrEveryStudentToTheReport)
{
    QStringList printed;
    reports::PreviewScope preview([&](const report::Document &document) { printed << document.plainText(); });
    // 年级 is 2023级, whose only student is 王五. The first printout must therefore leave out 张三, while
    // the second, from "all", names students of both grades.
    doubleClick(form->TreeView1, grade("年级"));
    form->Toolbar1->menuEntry(u8("dang"))->trigger();
    form->Toolbar1->menuEntry(u8("all"))->trigger();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains(u8("王五")));
    EXPECT_FALSE(printed[0].contains(u8("张三")));
    for (const char *name : {"王五", "张三", "赵六"})
        EXPECT_TRUE(printed[1].contains(u8(name))) << name;
}

TEST_F(Browser, DoubleClickWithoutANodeClearsTheGrid)
{
    doubleClick(form->TreeView1, grade("年级"));
    // With every class gone the rebuilt tree has no nodes, so the clicks go to the bare viewport
    // instead of through the doubleClick helper, which takes a node.
    Module1::runsql(db::Query("delete from class"));
    form->tree();
    const QPoint beside(20, 20);
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, beside);
    QTest::mouseDClick(form->TreeView1->viewport(), Qt::LeftButton, {}, beside);
    EXPECT_TRUE(form->MSF1->text(1, 1).isEmpty());
    // The header text goes as well, unlike for a class without students, which keeps its header.
    EXPECT_TRUE(form->MSF1->text(0, 1).isEmpty());
}

TEST_F(Browser, FindOpensTheQueryWindowAndClosingTheBrowserHandsBackTheFlag)
{
    clickButton("find");
    Form4 *query = ui::ScreenRegistry::find<Form4>();
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(Module1::xjquery);
    // Only the browser is closed here, and that alone has to reset xjquery, which the find button
    // had set.
    form->closeWindow();
    op::settle();
    EXPECT_FALSE(Module1::xjquery);
}

} // namespace
