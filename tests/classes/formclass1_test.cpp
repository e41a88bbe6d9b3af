/*
 * Tests the class setup window in its two modes, adding a class from an empty form and changing
 * one picked in the class browser. ClassSetup has the helpers that type into the form and read it
 * back; AddingClass opens the window from the menu, ChangingClass through the browser's modify
 * button. The tests act by clicks and typed text and then compare windows, messages and tables.
 * The last two fixtures save from two desks at once, where the check made within the save has to
 * decide.
 */
#include "classes/formclass1.h"
#include "classes/formclass2.h"
#include "core/module1.h"
#include "platform/ui/keyedtree.h"
#include "tests/classes/classscreens.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/twodesks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

using Entries = std::array<const char *, 7>;

// The tests with two desks also compare this text with what the desks report.
const QString duplicateMessage = QStringLiteral("已经存在该班级的设置,不能重复！");

class ClassSetup : public ClassScreens
{
protected:
    // For boxes 0 to 5: grade, class, room, length, major and teacher. Box 6 is the remark, a
    // multi-line edit, and has its own accessor.
    QLineEdit *line(size_t box) const { return qobject_cast<QLineEdit *>(setup->Text1[box].widget()); }
    QPlainTextEdit *remark() const { return qobject_cast<QPlainTextEdit *>(setup->Text1[6].widget()); }

    // Replaces the contents of all seven boxes, so it also works on a form that already shows a
    // class. Nothing is saved until the test clicks Command1.
    void fill(const Entries &entries)
    {
        for (size_t i = 0; i < 6; ++i)
            op::retype(line(i), QString::fromUtf8(entries[i]));
        remark()->clear();
        op::type(remark(), QString::fromUtf8(entries[6]));
    }
    // The texts come in the column order of the class table, so they can be compared directly with
    // a stored row or with seven empty strings.
    QStringList shownEntries() const
    {
        QStringList texts;
        for (size_t i = 0; i < 6; ++i)
            texts << line(i)->text();
        return texts << remark()->toPlainText();
    }
    // Clicks save and expects the refusal, after which the focus is in the name box with its text
    // selected, ready to be typed over. The parameter is the text as typed, outer blanks included.
    void expectDuplicateRefused(const QString &typed)
    {
        {
            ScriptedMessages messages;
            messages.expect(duplicateMessage, msg::Icon::None, msg::Buttons::Ok, QStringLiteral("警告"));
            op::click(setup->Command1);
        }
        EXPECT_EQ(QApplication::focusWidget(), setup->Text1[1].widget());
        EXPECT_EQ(line(1)->selectedText(), typed);
    }
    // The operator picks the class in the browser and clicks 修改.
    void openForModify(const char *name)
    {
        openBrowser();
        doubleClickNode(name);
        // A class node lists that class alone, so the first data row is the wanted one.
        clickRow(1);
        clickButton("modi");
        setup = ui::ScreenRegistry::find<Formclass1>();
        ASSERT_NE(setup, nullptr);
    }
    // Pending events are handled first, so a window that is just closing is not taken for an open
    // one.
    bool setupIsOpen()
    {
        op::settle();
        return ui::ScreenRegistry::find<Formclass1>() != nullptr;
    }

    Formclass1 *setup = nullptr;
};

class AddingClass : public ClassSetup
{
protected:
    void SetUp() override
    {
        ClassSetup::SetUp();
        setup = openSetup();
        ASSERT_NE(setup, nullptr);
    }
};

TEST_F(AddingClass, OpensEmptyForANewClassWithTheFocusInTheGrade)
{
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("添加班级设置"));
    EXPECT_EQ(shownEntries(), QStringList(7));
    EXPECT_EQ(QApplication::focusWidget(), setup->Text1[0].widget());
    EXPECT_EQ(line(1)->maxLength(), 20);
    EXPECT_EQ(line(2)->maxLength(), 5);
}

// The index of the first box left empty and the warning that has to name it.
struct MissingEntry
{
    int box;
    const char *message;

    friend void PrintTo(const MissingEntry &c, std::ostream *os) { *os << c.message; }
};

class RequiredEntry : public AddingClass, public ::testing::WithParamInterface<MissingEntry>
{
};

// Every box from the missing one on is left empty, so the message shows which check comes first.
TEST_P(RequiredEntry, IsAskedForInOrderAndNothingIsWritten)
{
    const MissingEntry &missing = GetParam();
    const Entries all = {"2023级", "计算机1班", "301", "3", "计算机", "王老师", ""};
    // For box 2 this fills grade and class and leaves boxes 2 to 5 empty; the message must then be
    // about the room although three later entries are missing too.
    for (int i = 0; i < missing.box; ++i)
        op::retype(line(size_t(i)), QString::fromUtf8(all[size_t(i)]));
    {
        ScriptedMessages messages;
        messages.expectWarning(QString::fromUtf8(missing.message));
        op::click(setup->Command1);
    }
    EXPECT_EQ(QApplication::focusWidget(), setup->Text1[size_t(missing.box)].widget());
    EXPECT_EQ(count(QStringLiteral("class")), 0);
    // With box 0 missing nothing was typed, so there is no entry whose survival could be checked.
    if (missing.box > 0) {
        EXPECT_EQ(line(0)->text(), QStringLiteral("2023级"));
    }
}

// The remark has no case because it may be left empty; it is then stored as 无.
INSTANTIATE_TEST_SUITE_P(
    Checks, RequiredEntry,
    ::testing::Values(MissingEntry{0, "年级：不能为空！"}, MissingEntry{1, "班级：不能为空！"},
                      MissingEntry{2, "教室：不能为空！"}, MissingEntry{3, "年制：不能为空！"},
                      MissingEntry{4, "专业：不能为空！"}, MissingEntry{5, "班主任：不能为空！"}));

TEST_F(AddingClass, StoresEveryEntryAsTypedAndAnEmptyRemarkAsWu)
{
    // A class already in the table shows that the save appends a row and leaves the others as they
    // are.
    addClass("2022级", "会计1班");
    fill({" 2023级", "计算机1班", "301 ", "3", "计算机", "王老师", ""});
    op::click(setup->Command1);
    EXPECT_EQ(classRows(), rowsOf({{"2022级", "会计1班", "301", "3", "计算机", "王老师", "无"},
                                   {" 2023级", "计算机1班", "301 ", "3", "计算机", "王老师", "无"}}));
    // In add mode a successful save empties the form and keeps the window open, with the focus
    // back in the grade for the next class.
    EXPECT_EQ(shownEntries(), QStringList(7));
    EXPECT_TRUE(setupIsOpen());
    EXPECT_EQ(QApplication::focusWidget(), setup->Text1[0].widget());
}

TEST_F(AddingClass, KeepsATypedRemarkWithItsLineBreaks)
{
    fill({"2023级", "计算机1班", "301", "3", "计算机", "王老师", "第一行\n第二行"});
    op::click(setup->Command1);
    EXPECT_EQ(rows(db::Query("select 备注 from class")), rowsOf({{"第一行\n第二行"}}));
}

// The class browser left open on the grade lists the class as soon as it is saved, while the setup
// window stays in front for the next one.
TEST_F(AddingClass, TheOpenBrowserListsTheSavedClassAtOnce)
{
    addClass("2023级", "计算机1班");
    openBrowser();
    doubleClickNode("2023级");
    // Opening the browser put it in front, so the setup window has to be brought back before it is
    // typed into.
    setup->bringToFront();
    fill({"2023级", "会计1班", "201", "3", "会计", "李老师", ""});
    op::click(setup->Command1);
    EXPECT_TRUE(setupIsOpen());
    EXPECT_EQ(activeScreen(), setup);
    // The class added last stands first, so the grid shows the order of a fresh query and not a
    // row appended to the old ones.
    EXPECT_EQ(shownRows(), rowsOf({{"2023级", "会计1班", "201", "3", "会计", "李老师", "无"},
                                   {"2023级", "计算机1班", "301", "3", "计算机", "王老师", "无"}}));
}

// The name already in the table, the name typed into the form and whether the save has to refuse
// it. The stored name is inserted directly, so it can have blanks or be empty.
struct NameCase
{
    const char *stored;
    const char *typed;
    bool refused;

    friend void PrintTo(const NameCase &c, std::ostream *os)
    {
        *os << '"' << c.typed << "\" against \"" << c.stored << '"';
    }
};

class ClassName : public AddingClass, public ::testing::WithParamInterface<NameCase>
{
};

// The typed name is compared without its outer blanks, the stored one as it is.
TEST_P(ClassName, IsRefusedOnlyWhenTheTrimmedEntryEqualsAStoredName)
{
    const NameCase &c = GetParam();
    addClass("2022级", c.stored);
    fill({"2023级", c.typed, "301", "3", "计算机", "王老师", "无"});
    if (c.refused) {
        expectDuplicateRefused(QString::fromUtf8(c.typed));
        EXPECT_EQ(count(QStringLiteral("class")), 1);
        // Trimming is for the comparison alone; the box still shows the blanks that were typed.
        EXPECT_EQ(shownEntries().at(1), QString::fromUtf8(c.typed));
    } else {
        op::click(setup->Command1);
        // An accepted name is stored with its blanks, exactly as typed.
        EXPECT_EQ(rows(db::Query("select 班级 from class order by rowid")), rowsOf({{c.stored}, {c.typed}}));
    }
}

// "  计算机1班 " trims to the stored name and is refused, while a stored " 计算机1班" keeps its blank and
// differs from the typed name. Three typed blanks trim to nothing and equal the stored empty name;
// two typed blanks also trim to nothing, but the stored three blanks do not equal that. Both blank
// entries get past the check for an empty box, which looks at the untrimmed text.
INSTANTIATE_TEST_SUITE_P(Cases, ClassName,
                         ::testing::Values(NameCase{"计算机1班", "计算机1班", true},
                                           NameCase{"计算机1班", "  计算机1班 ", true},
                                           NameCase{" 计算机1班", "计算机1班", false},
                                           NameCase{"计算机1班", "计算机2班", false},
                                           NameCase{"", "   ", true}, NameCase{"   ", "  ", false}));

// A class that the browser offers for change.
class ChangingClass : public ClassSetup
{
protected:
    // Two classes share the grade, so the tests can tell the changed class from one that must stay
    // as it is. The setup window is not opened here, and setup stays null until a test goes
    // through the browser.
    void SetUp() override
    {
        ClassSetup::SetUp();
        addClass("2023级", "计算机1班");
        addClass("2023级", "计算机2班", "软件", "302");
        addStudent("00001", "计算机1班");
    }
    void addStudent(const char *number, const char *className)
    {
        insert(QStringLiteral("xj"), {QString::fromUtf8(number),
                                      QStringLiteral("李明"),
                                      QStringLiteral("男"),
                                      QString::fromUtf8(className),
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {}});
    }
    void addPaymentAndScore(const char *number)
    {
        insert(QStringLiteral("jf"),
               {QString::fromUtf8(number), QStringLiteral("2023---2024年度第一学期"), 2000, 500, {}, {}});
        insert(QStringLiteral("cj"), {QString::fromUtf8(number), QStringLiteral("2023---2024年级第一学期"),
                                      QStringLiteral("期中"), QStringLiteral("语文"), 80});
    }
    // Ends with the click on save and checks no outcome, so it serves both the renames that
    // succeed and those that are made to fail.
    void rename(const char *from, const char *to)
    {
        openForModify(from);
        op::retype(line(1), QString::fromUtf8(to));
        op::click(setup->Command1);
    }
    Rows studentsAndTheirClasses() { return rows(db::Query("select 学号, 班级 from xj order by 学号")); }
    // The second class as SetUp stores it, compared wherever a change to the first must not touch
    // it.
    Rows otherClass() { return rowsOf({{"2023级", "计算机2班", "302", "3", "软件", "王老师", "无"}}); }
    Rows classNamed(const char *name)
    {
        return rows(
            db::Query(QStringLiteral("select * from class where 班级 = ?"), {QString::fromUtf8(name)}));
    }
};

TEST_F(ChangingClass, LoadsTheClassOfTheBrowsersCurrentRow)
{
    openBrowser();
    doubleClickNode("2023级");
    // The second row is chosen because a window that loaded the first class regardless of the
    // current row would otherwise pass.
    clickRow(2);
    clickButton("modi");
    setup = ui::ScreenRegistry::find<Formclass1>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("修改班级设置"));
    EXPECT_EQ(shownEntries(), otherClass().first());
    EXPECT_EQ(QApplication::focusWidget(), setup->Text1[0].widget());
    // This flag is global. It falls back to false when the browser comes to the front or the setup
    // window closes, as tests below check.
    EXPECT_TRUE(Module1::classmodify);
}

TEST_F(ChangingClass, WithoutRenamingLeavesOneRowWithTheNewValuesAndTheBrowserShowsThem)
{
    openForModify("计算机1班");
    op::retype(line(2), QStringLiteral("405"));
    remark()->clear();
    op::type(remark(), QStringLiteral("搬到四楼"));
    op::click(setup->Command1);

    // Unlike in add mode, a successful save closes the window.
    EXPECT_FALSE(setupIsOpen());
    EXPECT_EQ(classNamed("计算机1班"),
              rowsOf({{"2023级", "计算机1班", "405", "3", "计算机", "王老师", "搬到四楼"}}));
    EXPECT_EQ(classNamed("计算机2班"), otherClass());
    EXPECT_EQ(shownRows(), rowsOf({{"2023级", "计算机1班", "405", "3", "计算机", "王老师", "搬到四楼"}}));
    EXPECT_FALSE(Module1::classmodify);
}

TEST_F(ChangingClass, RenamingReplacesTheLoadedRowAndTakesItsStudentsAlong)
{
    // A student of the other class shows that the rename moves the students of the renamed class
    // and no others.
    addStudent("00002", "计算机2班");
    rename("计算机1班", "网络1班");

    EXPECT_FALSE(setupIsOpen());
    EXPECT_EQ(classNamed("计算机1班"), Rows());
    EXPECT_EQ(classNamed("网络1班"), rowsOf({{"2023级", "网络1班", "301", "3", "计算机", "王老师", "无"}}));
    EXPECT_EQ(classNamed("计算机2班"), otherClass());
    EXPECT_EQ(studentsAndTheirClasses(), rowsOf({{"00001", "网络1班"}, {"00002", "计算机2班"}}));
    // The grid's query asked for the old name, which nothing matches now: the grid keeps its rows.
    EXPECT_EQ(shownRows(), rowsOf({{"2023级", "计算机1班", "301", "3", "计算机", "王老师", "无"}}));
}

// The students went with the new name, so deleting the class under it takes them, their payments and
// their scores with it.
TEST_F(ChangingClass, ARenamedClassIsDeletedWithItsStudents)
{
    addPaymentAndScore("00001");
    rename("计算机1班", "网络1班");
    browser->closeWindow();
    // Lets the closing finish, so that openBrowser finds a new window whose tree is built after
    // the rename and has the new name.
    op::settle();
    openBrowser();
    doubleClickNode("网络1班");
    clickRow(1);
    {
        ScriptedMessages messages;
        messages.expect(QStringLiteral("确定要删除班级为 网络1班 "
                                       "的记录吗？\r\n继续会导致该班级在成绩和学费记录的数据丢失，继续吗？"),
                        msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"));
        clickButton("del");
    }
    EXPECT_EQ(classRows(), otherClass());
    // 00001 was the only student, so after the deletion all three tables have to be empty.
    EXPECT_EQ(
        rows(db::Query("select 学号 from xj union all select 学号 from jf union all select 学号 from cj")),
        Rows());
}

TEST_F(ChangingClass, RenamingToAnotherClassesNameIsRefusedAndChangesNothing)
{
    openForModify("计算机1班");
    const Rows before = classRows();
    // The leading blank makes the text differ from the stored name, but the comparison trims it
    // and finds the other class.
    op::retype(line(1), QStringLiteral(" 计算机2班"));
    // A second changed entry shows that a refused save writes none of the form and that the
    // operator does not lose the rest of the typing.
    op::retype(line(2), QStringLiteral("999"));
    expectDuplicateRefused(QStringLiteral(" 计算机2班"));
    EXPECT_EQ(classRows(), before);
    EXPECT_EQ(studentsAndTheirClasses(), rowsOf({{"00001", "计算机1班"}}));
    EXPECT_TRUE(setupIsOpen());
    EXPECT_EQ(line(2)->text(), QStringLiteral("999"));
}

TEST_F(ChangingClass, AWriteThatFailsUndoesTheReplacementAndKeepsTheWindowWithTheEntries)
{
    openForModify("计算机1班");
    // With the insert refused, the removal of the old row has to be undone too, or the class would
    // be lost.
    refuseStatements("before insert on class");
    const Rows before = classRows();
    op::retype(line(1), QStringLiteral("网络1班"));
    op::click(setup->Command1);

    EXPECT_EQ(classRows(), before);
    EXPECT_TRUE(setupIsOpen());
    EXPECT_EQ(line(1)->text(), QStringLiteral("网络1班"));
}

TEST_F(ChangingClass, AStudentMoveThatFailsUndoesTheRenameAndKeepsTheWindowWithTheEntries)
{
    // Refused before the window opens, which does no harm because loading a class does not update
    // xj. The class statements are allowed here, so this covers the case where just the students
    // cannot follow; the class row must then return to its old name.
    refuseStatements("before update on xj");
    const Rows before = classRows();
    rename("计算机1班", "网络1班");

    EXPECT_EQ(classRows(), before);
    EXPECT_EQ(studentsAndTheirClasses(), rowsOf({{"00001", "计算机1班"}}));
    // An assertion that ends the test, because the next line reads a box of the window.
    ASSERT_TRUE(setupIsOpen());
    EXPECT_EQ(line(1)->text(), QStringLiteral("网络1班"));
}

TEST_F(ChangingClass, StaysInItsModeWhenTheBrowserWasActiveMeanwhile)
{
    openForModify("计算机1班");
    browser->bringToFront();
    // Confirms that activating the browser has cleared the global flag, without which the rest
    // would prove nothing.
    ASSERT_FALSE(Module1::classmodify);
    setup->bringToFront();
    op::retype(line(2), QStringLiteral("405"));
    // The save has to go by the mode the window was opened in. Taken as an addition, 计算机1班 would
    // be refused as a duplicate of its own row.
    op::click(setup->Command1);
    EXPECT_EQ(classNamed("计算机1班"),
              rowsOf({{"2023级", "计算机1班", "405", "3", "计算机", "王老师", "无"}}));
    EXPECT_FALSE(setupIsOpen());
}

TEST_F(ChangingClass, AClassGoneBeforeItLoadsOpensEmptyAndTheSaveAddsWhatIsTyped)
{
    openBrowser();
    doubleClickNode("计算机1班");
    // The row is removed behind the browser, whose grid still shows it, so the modify button asks
    // for a class that is gone.
    execute("delete from class where 班级 = '计算机1班'");
    clickButton("modi");
    setup = ui::ScreenRegistry::find<Formclass1>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("修改班级设置"));
    EXPECT_EQ(shownEntries(), QStringList(7));

    fill({"2023级", "计算机2班", "301", "3", "计算机", "王老师", ""});
    // The name check also holds when no class was loaded: 计算机2班 is still in the table.
    expectDuplicateRefused(QStringLiteral("计算机2班"));
    op::retype(line(1), QStringLiteral("计算机3班"));
    op::click(setup->Command1);

    // The window keeps its modify mode although there was nothing to replace, so it closes after
    // adding the class.
    EXPECT_FALSE(setupIsOpen());
    EXPECT_EQ(rows(db::Query("select 班级 from class order by rowid")),
              rowsOf({{"计算机2班"}, {"计算机3班"}}));
}

TEST_F(ChangingClass, TheAddCommandTurnsAnOpenModifyWindowIntoAnEmptyAddWindow)
{
    openForModify("计算机1班");
    browser->bringToFront();
    // The add command reuses the open window instead of creating a second one.
    EXPECT_EQ(openSetup(), setup);
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("添加班级设置"));
    EXPECT_EQ(shownEntries(), QStringList(7));
    fill({"2023级", "计算机1班", "301", "3", "计算机", "王老师", ""});
    // In modify mode the class could keep its own name. The refusal shows that the window has
    // forgotten which class it had loaded.
    expectDuplicateRefused(QStringLiteral("计算机1班"));
}

// The browser is closed while its setup window is still open in modify mode; a browser opened
// afterwards still lists every class.
TEST_F(ChangingClass, ABrowserOpenedAfterTheFirstClosedHasItsTree)
{
    openForModify("计算机1班");
    browser->closeWindow();
    op::settle();
    // Makes sure the first browser is really gone, so that openBrowser cannot hand back the old
    // window.
    ASSERT_EQ(ui::ScreenRegistry::find<Formclass2>(), nullptr);
    openBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->TreeView1->topLevelItemCount(), 1);
    // One grade node with the two classes of SetUp below it.
    EXPECT_EQ(browser->TreeView1->topLevelItem(0)->childCount(), 2);
}

TEST_F(ChangingClass, CancelWritesNothingAndTheBrowserReloadsItsRows)
{
    openForModify("计算机1班");
    // Another program instance changes the class meanwhile.
    execute("update class set 教室 = '405' where 班级 = '计算机1班'");
    // Taken after the outside change, so the comparison below shows that cancelling neither writes
    // the typed name nor puts the old room back.
    const Rows before = classRows();
    op::retype(line(1), QStringLiteral("网络1班"));
    op::click(setup->Command2);
    EXPECT_FALSE(setupIsOpen());
    EXPECT_EQ(classRows(), before);
    EXPECT_EQ(activeScreen(), browser);
    // Room 405 was never typed here, so the grid must have been queried again when the setup
    // window closed.
    EXPECT_EQ(shownRows(), rowsOf({{"2023级", "计算机1班", "405", "3", "计算机", "王老师", "无"}}));
    EXPECT_FALSE(Module1::classmodify);
}

} // namespace

namespace {

// Two desks add a class of the same name at the same moment: both windows pass the name check, and
// the save checks again under the write lock.
class TwoDesksAddingClass : public AddingClass
{
};

// One desk's part of the test below, which names it in its call to saveAtOnce. In an ordinary run
// it is not a desk and skips itself.
TEST_F(TwoDesksAddingClass, Desk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksAddingClass.SameNameAtOnceStoresOneAndTellsTheOtherDesk";
    // Typing and saving are separate steps, so the click on save can be timed against that of the
    // other desk.
    twodesks::runDesk(
        [this] {
            fill({"2024级", "计算机9班", "301", "3", "计算机", "王老师", "无"});
        },
        [this] { op::click(setup->Command1); });
}

TEST_F(TwoDesksAddingClass, SameNameAtOnceStoresOneAndTellsTheOtherDesk)
{
    // One desk reports no message, because it stored the class; the other reports the duplicate.
    EXPECT_EQ(twodesks::saveAtOnce(*this, "TwoDesksAddingClass.Desk"),
              (QStringList{QString(), duplicateMessage}));
    // One row means that the second save did not add the name again.
    EXPECT_EQ(rows(db::Query(QStringLiteral("select 班级 from class where 班级 = ?"),
                             {QStringLiteral("计算机9班")})),
              rowsOf({{"计算机9班"}}));
}

} // namespace

namespace {

// Two desks rename one class to the same new name at the same moment: both windows pass the name
// check, and the second save finds the name taken under the write lock (not the class gone, which
// would add a second class of the name).
class TwoDesksRenamingClass : public ChangingClass
{
};

// Plays one desk for the test below and is skipped in an ordinary run.
TEST_F(TwoDesksRenamingClass, Desk)
{
    if (!twodesks::isDesk())
        GTEST_SKIP() << "a desk of TwoDesksRenamingClass.SameNewNameAtOnceRenamesOnceAndTellsTheOtherDesk";
    twodesks::runDesk(
        [this] {
            // Both desks load the class under its old name before either saves, so the later save
            // still refers to a name that no longer exists.
            openForModify("计算机1班");
            op::retype(line(1), QStringLiteral("网络1班"));
        },
        [this] { op::click(setup->Command1); });
}

TEST_F(TwoDesksRenamingClass, SameNewNameAtOnceRenamesOnceAndTellsTheOtherDesk)
{
    EXPECT_EQ(twodesks::saveAtOnce(*this, "TwoDesksRenamingClass.Desk"),
              (QStringList{QString(), duplicateMessage}));
    Rows names = rows(db::Query("select 班级 from class"));
    // The query sets no order, so the names are sorted before comparing. QString compares by code
    // unit, which puts 网 (7F51) before 计 (8BA1).
    std::sort(names.begin(), names.end());
    // Two names remain: the renamed class and the untouched one. Had the later desk added its
    // entries as a new class, 网络1班 would appear twice.
    EXPECT_EQ(names, rowsOf({{"网络1班"}, {"计算机2班"}}));
}

} // namespace
