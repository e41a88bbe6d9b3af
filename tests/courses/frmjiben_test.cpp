/*
 * Drives the course catalogue window as an operator would, by clicks and typing, and compares its
 * boxes, buttons and grid with what the table allkecheng then holds. A test stores its courses
 * first, opens the window through the main window's menu, and scripts each message box before the
 * click that raises it. Adding and modifying take two clicks on one button: the first enters the
 * mode and turns the caption into "确定", the second saves and returns to idle. Further tests change
 * the operator while the window is open, or let two desks save at once.
 */
#include "courses/coursecommands.h"
#include "courses/frmjiben.h"
#include "platform/ui/grid.h"
#include "shell/mdiform1.h"
#include "tests/support/cohortschool.h"
#include "tests/support/maintenancefixture.h"
#include "tests/support/operator.h"
#include "tests/support/twodesks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sstream>

namespace {

// The warning expected from Command4 and Command3 when the current grid row holds no course.
const QString noRecord = QStringLiteral("你还没有选择记录！");

class Catalogue : public MaintenanceFixture
{
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        courses::defineCommands();
    }

    // Writes straight to the table, past the window's checks, so a test can store names with outer
    // blanks. Call it before open(), since nothing here makes an open window read the table again.
    void addCourse(const char *name, const char *book)
    {
        insert(QStringLiteral("allkecheng"), {QString::fromUtf8(name), QString::fromUtf8(book)});
    }
    // Keeps the window in the field that the helpers below dereference without a check, so a test
    // calls this first and asserts that the result is not null.
    frmjiben *open()
    {
        main->choose(QStringLiteral("jibenkecheng"));
        window = ui::ScreenRegistry::find<frmjiben>();
        return window;
    }
    // Clicks the middle of column 1, because column 0 has no width. The mouse event goes to the
    // viewport, so the cell's centre is first mapped from the grid's coordinates into the
    // viewport's.
    void clickRow(int row)
    {
        ui::Grid *grid = window->MSF1;
        const QPoint place = grid->viewport()->mapFrom(grid, grid->cellRect(row, 1).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, place);
    }
    // The grid row that shows this course.
    int rowOf(const char *name, const char *book) const
    {
        // The list starts with grid row 1, hence the + 1. A course that is not shown gives -1 + 1
        // = 0, the header row. Name and book are both compared, so two courses of one name can be
        // told apart.
        return shownCourses().indexOf(QStringList{QString::fromUtf8(name), QString::fromUtf8(book)}) + 1;
    }
    // The grid's course rows: every row above the 14 empty ones under them.
    Rows shownCourses() const
    {
        Rows shown;
        // With 4 courses the grid has 1 + 4 + 14 = 19 rows, and the loop reads rows 1 to 4. An
        // empty catalogue has only 2 rows, so the bound is -12 and the list stays empty.
        for (int row = 1; row < window->MSF1->rows() - 14; ++row)
            shown << QStringList{window->MSF1->text(row, 1), window->MSF1->text(row, 2)};
        return shown;
    }
    // Rows come back in the order they were inserted, not in the grid's order by name, so expected
    // lists follow the order of the inserts.
    Rows stored() { return rows(db::Query("select * from allkecheng order by rowid")); }
    // In the order modify, add, delete, which is not the order of the button numbers.
    QStringList captions() const
    {
        return {window->Command4->text(), window->Command2->text(), window->Command3->text()};
    }
    // The first three flags follow the order of captions(); then come Command1 and the two text
    // boxes, name before book.
    std::vector<bool> enabled() const
    {
        return {window->Command4->isEnabled(), window->Command2->isEnabled(), window->Command3->isEnabled(),
                window->Command1->isEnabled(), window->Text1->isEnabled(),    window->Text2->isEnabled()};
    }
    void typeCourse(const char *name, const char *book)
    {
        op::retype(window->Text1, QString::fromUtf8(name));
        op::retype(window->Text2, QString::fromUtf8(book));
    }
    // Clicks "删除" and answers the question about this name.
    void deleteAnswering(const char *name, msg::Answer answer = msg::Answer::Ok)
    {
        // The answer has to be scripted before the click, because the question is raised and
        // answered while the click is being handled. The name is the one the question shows, which
        // for a course stored with outer blanks is the trimmed one.
        ScriptedMessages messages;
        messages.expect(QStringLiteral("确定要删除 课程名称 为 %1 的记录吗？").arg(QString::fromUtf8(name)),
                        msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"), answer);
        op::click(window->Command3);
    }
    // The resting state: all four buttons can be pressed and both boxes are locked. Tests call it
    // after a save to show that the window has left its adding or modifying mode.
    void expectIdle() const
    {
        EXPECT_EQ(captions(), textsOf({"修改", "增加", "删除"}));
        EXPECT_EQ(enabled(), std::vector<bool>({true, true, true, true, false, false}));
    }

    frmjiben *window = nullptr;
};

TEST_F(Catalogue, AnEmptyCatalogueShowsTheHeaderAloneAndHasNothingToChange)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("基本课程设置"));
    // The header and a single blank row; the 14 empty rows appear only under stored courses.
    EXPECT_EQ(window->MSF1->rows(), 2);
    EXPECT_EQ(window->MSF1->text(0, 1), QStringLiteral("课程名称"));
    EXPECT_EQ(window->MSF1->text(0, 2), QStringLiteral("教材"));
    EXPECT_EQ(window->MSF1->text(1, 1), QString());
    EXPECT_EQ(window->MSF1->colWidthTwips(0), 0);
    expectIdle();
    clickRow(1);
    // Row 1 was clicked but is blank, so modify and delete both warn, and neither starts a mode.
    for (QPushButton *button : {window->Command4, window->Command3}) {
        ScriptedMessages messages;
        messages.expectWarning(noRecord);
        op::click(button);
    }
    expectIdle();
}

TEST_F(Catalogue, ListsTheCoursesByNameOverFourteenEmptyRowsWithNoneSelected)
{
    addCourse("数学", "数学上册");
    addCourse("语文", "语文基础");
    addCourse("体育", "体育与健康");
    addCourse("会计", "会计基础");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(window->MSF1->rows(), 19);
    // By pinyin (hui, shu, ti, yu); by character code 体育 would come before 数学.
    EXPECT_EQ(
        shownCourses(),
        rowsOf({{"会计", "会计基础"}, {"数学", "数学上册"}, {"体育", "体育与健康"}, {"语文", "语文基础"}}));
    // The current row rests on the second empty row under the courses: 4 courses end at row 4, and
    // 4 + 2 = 6. That is why modify finds no record although courses are listed.
    EXPECT_EQ(window->MSF1->row(), 6);
    EXPECT_EQ(window->MSF1->text(6, 1), QString());
    ScriptedMessages messages;
    messages.expectWarning(noRecord);
    op::click(window->Command4);
}

TEST_F(Catalogue, AClickShowsTheCourseAndAClickOnAnEmptyRowEmptiesTheBoxes)
{
    addCourse("语文", "语文基础");
    ASSERT_NE(open(), nullptr);
    clickRow(1);
    EXPECT_EQ(window->Text1->text(), QStringLiteral("语文"));
    EXPECT_EQ(window->Text2->text(), QStringLiteral("语文基础"));
    EXPECT_FALSE(window->Text1->isEnabled());
    // One course fills row 1 only, so row 3 is among the empty ones.
    clickRow(3);
    EXPECT_EQ(window->Text1->text(), QString());
    EXPECT_EQ(window->Text2->text(), QString());
}

TEST_F(Catalogue, AddsACourseAsTypedAndGoesBackToIdle)
{
    addCourse("语文", "语文基础");
    ASSERT_NE(open(), nullptr);
    // Fills the boxes first, so that the empty name box after the click on add shows that entering
    // the mode clears it.
    clickRow(1);
    op::click(window->Command2);
    EXPECT_EQ(captions(), textsOf({"修改", "确定", "删除"}));
    EXPECT_EQ(enabled(), std::vector<bool>({false, true, false, true, true, true}));
    EXPECT_EQ(window->Text1->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), window->Text1);
    // The outer and inner blanks are there to show that the save stores the text untrimmed.
    op::type(window->Text1, QStringLiteral(" 数学 "));
    op::pressEnter(window->Text1);
    EXPECT_EQ(QApplication::focusWidget(), window->Text2);
    op::type(window->Text2, QStringLiteral("数学 上册 "));
    op::click(window->Command2);
    EXPECT_EQ(stored(), rowsOf({{"语文", "语文基础"}, {" 数学 ", "数学 上册 "}}));
    expectIdle();
    EXPECT_EQ(window->Text1->text(), QString());
    EXPECT_EQ(shownCourses(), rowsOf({{" 数学 ", "数学 上册 "}, {"语文", "语文基础"}}));
    // Two courses now, so the refresh leaves the current row on 2 + 2 = 4, an empty one.
    EXPECT_EQ(window->MSF1->row(), 4);
}

// One attempt to add a course: what is typed, and the refusal expected, if any.
struct AddCase
{
    const char *name;
    const char *typedName;
    const char *typedBook;
    // The message, and whether the refused box gets its whole text selected; nullptr: stored.
    const char *message;
    // True if the name box must have the focus after a refusal, false if the book box must. Not
    // read for a case that is stored.
    bool nameBox;
    // GoogleTest finds this through the argument's type and prints the case's name in its reports
    // instead of the bytes of the struct.
    friend void PrintTo(const AddCase &c, std::ostream *os) { *os << c.name; }
};

class AddChecks : public Catalogue, public testing::WithParamInterface<AddCase>
{
};

// A stored "语文" and a stored " 英语" with a blank before it: the check trims the typed name only.
TEST_P(AddChecks, RefuseOrStoreAsTyped)
{
    const AddCase &c = GetParam();
    addCourse("语文", "语文基础");
    addCourse(" 英语", "英语一");
    ASSERT_NE(open(), nullptr);
    op::click(window->Command2);
    typeCourse(c.typedName, c.typedBook);
    // Taken after typing and before the save, so a refusal must leave the table equal to it and a
    // success must add exactly one row at its end.
    const Rows before = stored();
    {
        ScriptedMessages messages;
        if (c.message)
            messages.expectWarning(QString::fromUtf8(c.message));
        op::click(window->Command2);
    }
    if (!c.message) {
        EXPECT_EQ(stored(), before + rowsOf({{c.typedName, c.typedBook}}));
        expectIdle();
        return;
    }
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(window->Command2->text(), QStringLiteral("确定"));
    EXPECT_EQ(window->Text1->text(), QString::fromUtf8(c.typedName));
    EXPECT_EQ(window->Text2->text(), QString::fromUtf8(c.typedBook));
    QLineEdit *refused = c.nameBox ? window->Text1 : window->Text2;
    EXPECT_EQ(QApplication::focusWidget(), refused);
    // Only the duplicate refusal is checked for selected text; for an empty box there is nothing
    // to select. The std::string makes this a comparison of characters, where two plain pointers
    // would be compared by address.
    if (std::string(c.message) == "已经存在该课程名称！") {
        EXPECT_EQ(refused->selectedText(), refused->text());
    }
}

// "  语文 " trims to "语文", which is stored, so it is refused. "英语" passes because the stored name
// keeps its leading blank and " 英语" is a different text. Three blanks pass too: the test for an
// empty name looks at the text as typed, not at the trimmed one.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, AddChecks,
    testing::Values(AddCase{"EmptyName", "", "语文基础", "课程名称不能为空！", true},
                    AddCase{"EmptyBook", "数学", "", "教材不能为空！", false},
                    AddCase{"BothEmptyNameFirst", "", "", "课程名称不能为空！", true},
                    AddCase{"DuplicateWithBlanksAround", "  语文 ", "新教材", "已经存在该课程名称！", true},
                    AddCase{"StoredWithABlankIsNoDuplicateOfTheTrimmed", "英语", "英语二", nullptr, false},
                    AddCase{"BlanksOnlyNamePasses", "   ", "无", nullptr, false}),
    [](const testing::TestParamInfo<AddCase> &p) { return std::string(p.param.name); });

TEST_F(Catalogue, ModifyEditsTheClickedRowAndAnotherClickChangesTheTarget)
{
    addCourse("数学", "数学上册");
    addCourse("语文", "语文基础");
    ASSERT_NE(open(), nullptr);
    clickRow(1);
    op::click(window->Command4);
    EXPECT_EQ(captions(), textsOf({"确定", "增加", "删除"}));
    EXPECT_EQ(enabled(), std::vector<bool>({true, false, false, true, true, true}));
    EXPECT_EQ(QApplication::focusWidget(), window->Text1);
    // The grid still takes clicks while modifying, and the row clicked last is the one saved. Row
    // 1 was picked first, yet only "语文" in row 2 changes below.
    clickRow(2);
    EXPECT_EQ(window->Text1->text(), QStringLiteral("语文"));
    op::retype(window->Text2, QStringLiteral("语文 第二版"));
    op::click(window->Command4);
    EXPECT_EQ(stored(), rowsOf({{"数学", "数学上册"}, {"语文", "语文 第二版"}}));
    expectIdle();
    EXPECT_EQ(window->Text1->text(), QString());
    EXPECT_EQ(window->Text2->text(), QString());
    // The refresh left the current row on an empty one.
    ScriptedMessages messages;
    messages.expectWarning(noRecord);
    op::click(window->Command4);
}

TEST_F(Catalogue, ModifyRefusesEmptyBoxesAndStaysModifying)
{
    addCourse("数学", "数学上册");
    ASSERT_NE(open(), nullptr);
    clickRow(1);
    op::click(window->Command4);
    window->Text2->clear();
    {
        ScriptedMessages messages;
        messages.expectWarning(QStringLiteral("教材不能为空！"));
        op::click(window->Command4);
    }
    EXPECT_EQ(QApplication::focusWidget(), window->Text2);
    // Now both boxes are empty and the only message is the one about the name, so the name is
    // checked before the book.
    window->Text1->clear();
    {
        ScriptedMessages messages;
        messages.expectWarning(QStringLiteral("课程名称不能为空！"));
        op::click(window->Command4);
    }
    EXPECT_EQ(QApplication::focusWidget(), window->Text1);
    EXPECT_EQ(window->Command4->text(), QStringLiteral("确定"));
    EXPECT_EQ(stored(), rowsOf({{"数学", "数学上册"}}));
}

// Renamed onto another course's name, as the window allows: two rows of one name, and each change
// after that still reaches only the row picked.
TEST_F(Catalogue, AfterARenameOntoAnotherNameModifyAndDeleteTouchOneRow)
{
    addCourse("数学", "数学上册");
    addCourse("语文", "语文基础");
    ASSERT_NE(open(), nullptr);
    clickRow(2);
    op::click(window->Command4);
    op::retype(window->Text1, QStringLiteral("数学"));
    op::click(window->Command4);
    EXPECT_EQ(stored(), rowsOf({{"数学", "数学上册"}, {"数学", "语文基础"}}));

    // Both rows are named "数学", and their order in the grid is not taken for granted, so the row
    // is found by name and book together. Its absence would give 0, the header, which the
    // assertion rules out before the click.
    const int second =
        shownCourses().indexOf(QStringList{QStringLiteral("数学"), QStringLiteral("语文基础")}) + 1;
    ASSERT_GT(second, 0);
    clickRow(second);
    op::click(window->Command4);
    op::retype(window->Text2, QStringLiteral("改过"));
    op::click(window->Command4);
    EXPECT_EQ(stored(), rowsOf({{"数学", "数学上册"}, {"数学", "改过"}}));

    clickRow(rowOf("数学", "改过"));
    deleteAnswering("数学");
    EXPECT_EQ(stored(), rowsOf({{"数学", "数学上册"}}));
}

TEST_F(Catalogue, ANameStoredWithBlanksCanBeModifiedAndDeleted)
{
    addCourse(" 物理 ", "物理");
    ASSERT_NE(open(), nullptr);
    clickRow(1);
    EXPECT_EQ(window->Text1->text(), QStringLiteral(" 物理 "));
    op::click(window->Command4);
    op::retype(window->Text2, QStringLiteral("物理 新版"));
    op::click(window->Command4);
    EXPECT_EQ(stored(), rowsOf({{" 物理 ", "物理 新版"}}));
    // The save moved the current row to an empty one, so the course has to be picked again before
    // it can be deleted.
    clickRow(1);
    deleteAnswering("物理");
    EXPECT_EQ(count(QStringLiteral("allkecheng")), 0);
}

TEST_F(Catalogue, DeleteAsksFirstAndAnEmptiedCatalogueKeepsNoStaleRow)
{
    addCourse("数学", "数学上册");
    ASSERT_NE(open(), nullptr);
    clickRow(1);
    deleteAnswering("数学", msg::Answer::Cancel);
    EXPECT_EQ(stored(), rowsOf({{"数学", "数学上册"}}));
    EXPECT_EQ(window->Text1->text(), QStringLiteral("数学"));
    // No new click on the row: after a cancelled question the course is still the current one and
    // can be deleted at once.
    deleteAnswering("数学");
    EXPECT_EQ(count(QStringLiteral("allkecheng")), 0);
    EXPECT_EQ(window->Text1->text(), QString());
    for (int row = 1; row < window->MSF1->rows(); ++row)
        EXPECT_EQ(window->MSF1->text(row, 1), QString()) << row;
    ScriptedMessages messages;
    messages.expectWarning(noRecord);
    clickRow(1);
    op::click(window->Command3);
}

// A plan and a score carry the name "数学" as text of their own. Both tables are read before the
// course is renamed, and must read the same after the rename and the deletion.
TEST_F(Catalogue, RenamingOrDeletingACourseLeavesPlansAndScores)
{
    addCourse("数学", "数学上册");
    addCourse("语文", "语文基础");
    insert(QStringLiteral("classkecheng"),
           valuesOf(textsOf({"2007", "计算机", "3年", "2007---2008年级第一学期", "数学"})));
    insert(QStringLiteral("cj"), {QStringLiteral("07001"), QStringLiteral("2007---2008年级第一学期"),
                                  QStringLiteral("期末考试"), QStringLiteral("数学"), 88.5});
    const Rows plans = rows(db::Query("select * from classkecheng"));
    const Rows scores = rows(db::Query("select * from cj"));
    ASSERT_NE(open(), nullptr);
    clickRow(1);
    op::click(window->Command4);
    op::retype(window->Text1, QStringLiteral("高等数学"));
    op::click(window->Command4);
    // Looked up afresh, because the rename changes a name the grid sorts by.
    clickRow(rowOf("语文", "语文基础"));
    deleteAnswering("语文");
    EXPECT_EQ(stored(), rowsOf({{"高等数学", "数学上册"}}));
    EXPECT_EQ(rows(db::Query("select * from classkecheng")), plans);
    EXPECT_EQ(rows(db::Query("select * from cj")), scores);
}

struct RightsCase
{
    // Logged in only after the window is open, so the menu's own check of rights does not decide
    // the outcome.
    Operator who;
    // Which button: 0 "增加", 1 "修改", 2 "删除".
    int button;
    friend void PrintTo(const RightsCase &c, std::ostream *os)
    {
        PrintTo(c.who, os);
        *os << " button " << c.button;
    }
};

class CatalogueRights : public Catalogue, public testing::WithParamInterface<RightsCase>
{
};

// The rights are asked first, before any mode changes and before the row is looked at: a read-only
// operator is refused, nobody else is (the menu asked for right 4 already), so the next message is
// the button's own.
TEST_P(CatalogueRights, AreCheckedFirstAndRefuseOnlyAReadOnlyOperator)
{
    const RightsCase &c = GetParam();
    addCourse("数学", "数学上册");
    ASSERT_NE(open(), nullptr);
    logInAs(c.who);
    QPushButton *const buttons[] = {window->Command2, window->Command4, window->Command3};
    const char *const verbs[] = {"添加", "修改", "删除"};
    {
        ScriptedMessages messages;
        expectRightsMessage(messages, c.who, verbs[c.button]);
        // With no row picked, modify and delete get past the rights check and stop at the missing
        // record, while add has no such check and raises nothing. An Admin on button 1 therefore
        // meets just this warning.
        if (c.who != Operator::Readonly && c.button > 0)
            messages.expectWarning(noRecord);
        op::click(buttons[c.button]);
    }
    const bool adding = c.who != Operator::Readonly && c.button == 0;
    EXPECT_EQ(window->Command2->text(), adding ? QStringLiteral("确定") : QStringLiteral("增加"));
    EXPECT_EQ(window->Command4->text(), QStringLiteral("修改"));
    EXPECT_EQ(count(QStringLiteral("allkecheng")), 1);
}

// Crosses 4 operators with 3 buttons, giving 12 cases.
std::vector<RightsCase> everyOperatorAndButton()
{
    std::vector<RightsCase> cases;
    for (const Operator who :
         {Operator::Admin, Operator::Readonly, Operator::WithoutRight4, Operator::Unknown})
        for (const int button : {0, 1, 2})
            cases.push_back({who, button});
    return cases;
}

// Joins the operator's printed name to the button's, which keeps the 12 test names distinct, as
// GoogleTest requires.
std::string rightsCaseName(const testing::TestParamInfo<RightsCase> &p)
{
    std::ostringstream name;
    PrintTo(p.param.who, &name);
    const char *const buttons[] = {"Add", "Modify", "Delete"};
    return name.str() + buttons[p.param.button];
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueRights, testing::ValuesIn(everyOperatorAndButton()),
                         rightsCaseName);

TEST_F(Catalogue, AReadOnlyOperatorIsRefusedAtConfirmationToo)
{
    ASSERT_NE(open(), nullptr);
    op::click(window->Command2);
    typeCourse("数学", "数学上册");
    // The operator changes between the two clicks on add, so the refusal can only come from a
    // check made again when saving. The mode and the typed text outlast it.
    logInAs(Operator::Readonly);
    {
        ScriptedMessages messages;
        expectRightsMessage(messages, Operator::Readonly, "添加");
        op::click(window->Command2);
    }
    EXPECT_EQ(count(QStringLiteral("allkecheng")), 0);
    EXPECT_EQ(window->Command2->text(), QStringLiteral("确定"));
    EXPECT_EQ(window->Text1->text(), QStringLiteral("数学"));
}

// Two desks add a course of the same name at the same moment: both windows take it, and the save
// checks the name under the write lock.
class TwoDesksAddingCourse : public Catalogue
{
};

TEST_F(TwoDesksAddingCourse, Desk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksAddingCourse.SameNameAtOnceStoresOneAndTellsTheOtherDesk";
    // The first function stops one click short of saving and the second makes just that click, so
    // that the two desks' saves can coincide. An ASSERT that fails inside the first leaves only
    // that function, not the test.
    twodesks::runDesk(
        [this] {
            ASSERT_NE(open(), nullptr);
            op::click(window->Command2);
            typeCourse("体育", "体育与健康");
        },
        [this] { op::click(window->Command2); });
}

TEST_F(TwoDesksAddingCourse, SameNameAtOnceStoresOneAndTellsTheOtherDesk)
{
    // The desk is named by its full test name, so renaming the suite or the test above means
    // changing this string too. One desk reports no message, the other the duplicate.
    EXPECT_EQ(twodesks::saveAtOnce(*this, "TwoDesksAddingCourse.Desk"),
              (QStringList{QString(), QStringLiteral("已经存在该课程名称！")}));
    EXPECT_EQ(stored(), rowsOf({{"体育", "体育与健康"}}));
}

} // namespace
