/*
 * Runs student searches from the query window and checks the resulting list, the messages, and
 * which window is in front. Each test starts with that window open over five stored students;
 * ask() fills its four fields and clicks the search button, and matches appear in the browser
 * window, which a search opens when needed. The two windows share Module1::xjquery: it is true
 * after a successful search and false once the query window closes or the browse command runs, and
 * the browser then builds its tree.
 */
#include "tests/students/studentschool.h"

#include "core/module1.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "shell/mdiform1.h"
#include "students/form3.h"
#include "students/form4.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <array>

namespace {

// The query window's four entries, as typed.
struct Entries : std::array<const char *, 4>
{
    // The entries stand in field order: number, name, class, keyword.
    friend void PrintTo(const Entries &e, std::ostream *os)
    {
        *os << e[0] << "/" << e[1] << "/" << e[2] << "/" << e[3];
    }
};

class Query : public StudentSchool
{
protected:
    // The window is opened through the main window's command, as an operator would, and then
    // looked up in the registry. If it is missing, the fatal assertion keeps the test body from
    // running with a null form.
    void SetUp() override
    {
        StudentSchool::SetUp();
        addClass("2024级", "计算机1班");
        addClass("2024级", "计算机2班");
        addClass("2023级", "会计1班");
        addStudent("24001", "张三", "计算机1班");
        addStudent("24002", "张小明", "计算机1班");
        addStudent("24101", "李明", "计算机2班");
        addStudent("23001", "王明", "会计1班");
        addStudent("23002", "明张", "会计1班");
        main->choose(QStringLiteral("claasfind"));
        form = ui::ScreenRegistry::find<Form4>();
        ASSERT_NE(form, nullptr);
    }

    // Rewrites all four fields, empty ones included, so a second search in the same test inherits
    // no condition from the first.
    void ask(const Entries &entries)
    {
        for (size_t i = 0; i < entries.size(); ++i)
            op::retype(form->Text1[i], u8(entries[i]));
        op::click(form->Command1);
    }

    QMdiSubWindow *activeWindow() const { return main->area()->activeSubWindow(); }

    Form4 *form = nullptr;
};

struct FoundCase
{
    Entries entries;
    std::vector<const char *> numbers; // as listed

    friend void PrintTo(const FoundCase &c, std::ostream *os) { PrintTo(c.entries, os); }
};

class Found : public Query, public ::testing::WithParamInterface<FoundCase>
{
};

// Results come in descending order of number, the reverse of the list behind a tree node. The
// query window must stay active although the browser has just opened or refilled.
TEST_P(Found, ListsTheMatchesInTheBrowserHighestFirstAndStaysInFront)
{
    ask(GetParam().entries);
    auto *list = ui::ScreenRegistry::find<Form3>();
    ASSERT_NE(list, nullptr);
    QStringList expected;
    for (const char *number : GetParam().numbers)
        expected << u8(number);
    EXPECT_EQ(shownColumn(list->MSF1), expected);
    EXPECT_EQ(list->windowTitle(), u8("学生档案查询结果"));
    // The browser's printstr has to be the very query that was just run.
    EXPECT_EQ(list->printstr, Module1::cursql);
    EXPECT_TRUE(Module1::xjquery);
    EXPECT_EQ(activeWindow(), form->subWindow());
}

// Number, name and class narrow the search together, and blanks around an entry are dropped. The
// keyword matches anywhere in the name: 张 finds 张小明, 张三 and 明张. With 明 given, the number 24001 is
// ignored, so its student 张三 is absent from the result.
INSTANTIATE_TEST_SUITE_P(Conditions, Found,
                         ::testing::Values(FoundCase{{"24001", "", "计算机1班", ""}, {"24001"}},
                                           FoundCase{{" 24001 ", "", "", ""}, {"24001"}},
                                           FoundCase{{"", "张三", "", ""}, {"24001"}},
                                           FoundCase{{"", "", "会计1班", ""}, {"23002", "23001"}},
                                           // The keyword stands alone, whatever the number says.
                                           FoundCase{{"24001", "", "", "明"},
                                                     {"24101", "24002", "23002", "23001"}},
                                           FoundCase{{"", "", "", " 张 "}, {"24002", "24001", "23002"}}));

class NotFound : public Query, public ::testing::WithParamInterface<Entries>
{
};

// A search without a match must not open the browser. Focus returns to the first field with its
// text kept, ready to be corrected.
TEST_P(NotFound, SaysSoAndLeavesTheBrowserAlone)
{
    {
        ScriptedMessages messages;
        messages.expect(u8("对不起，没有此学生的档案记录！"), msg::Icon::None, msg::Buttons::Ok, u8("查询"));
        ask(GetParam());
    }
    EXPECT_EQ(ui::ScreenRegistry::find<Form3>(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[0]);
    EXPECT_EQ(form->Text1[0]->text(), u8(GetParam()[0]));
    EXPECT_EQ(activeWindow(), form->subWindow());
}

// The first two cases each name an existing student together with the wrong class, so one matching
// condition is not enough. Taken as a wildcard, "%" would list all five students instead of none.
INSTANTIATE_TEST_SUITE_P(Conditions, NotFound,
                         ::testing::Values(Entries{"24001", "", "计算机2班", ""},
                                           Entries{"", "张三", "会计1班", ""},
                                           // The pattern's wildcards in a keyword are plain characters.
                                           Entries{"", "", "", "%"}, Entries{"", "", "", "_"}));

TEST_F(Query, AKeywordHoldingANulFindsOnlyTheNamesHoldingItWhole)
{
    if (runsOnServer())
        GTEST_SKIP() << "a NUL, which a server's text cannot hold";
    // The engine reads a like pattern only up to the NUL: "%张" would find 明张 too.
    const QString name = u8("张") + QChar(0) + u8("小");
    insert(QStringLiteral("xj"), {QStringLiteral("24003"), name, u8("男"), u8("计算机1班"),
                                  QStringLiteral("2008-03-01"), u8("幸福路1号"), QStringLiteral("100000"),
                                  QStringLiteral("13800000000"), QStringLiteral("2024-09-01"), u8("无")});
    // ask() takes C strings, which end at the first NUL, so the keyword is pasted as a QString and
    // the button clicked directly.
    op::paste(form->Text1[3], name);
    // Makes sure the field kept the NUL; with a shortened keyword the search below would test
    // something else.
    ASSERT_EQ(form->Text1[3]->text(), name);
    op::click(form->Command1);
    auto *list = ui::ScreenRegistry::find<Form3>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shownColumn(list->MSF1), QStringList{QStringLiteral("24003")});
}

TEST_F(Query, BlanksOnlyAreNoCondition)
{
    {
        ScriptedMessages messages;
        messages.expect(u8("你至少要输入一个条件以上才能查询！"), msg::Icon::None, msg::Buttons::Ok,
                        u8(" 警告"));
        // Each field holds only blanks, and they have to count as empty; otherwise this would run
        // as a search and give the "not found" message instead.
        ask({"  ", " ", "   ", " "});
    }
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[0]);
    EXPECT_EQ(ui::ScreenRegistry::find<Form3>(), nullptr);
}

TEST_F(Query, AnApostropheCannotBeTyped)
{
    for (QLineEdit *field : form->Text1) {
        field->setFocus();
        // Both apostrophes are dropped as they are typed while the letters around them stay, in
        // each of the four fields.
        QTest::keyClicks(field, QStringLiteral("o'k'"));
        EXPECT_EQ(field->text(), QStringLiteral("ok")) << field->objectName().toStdString();
    }
}

TEST_F(Query, StudentWithoutItsClassRowBringsTheQueryWindowBack)
{
    // The student is stored, but no class row named 已撤销班 exists, so the list, which needs the
    // class data, has nothing to show for it.
    addStudent("99001", "孤儿", "已撤销班");
    // A successful search comes first so that a browser is already open when the next one finds
    // nothing.
    ask({"24001", "", "", ""});
    Form3 *list = ui::ScreenRegistry::find<Form3>();
    ASSERT_NE(list, nullptr);
    {
        ScriptedMessages messages;
        messages.expect(u8("对不起，没有此学生的档案记录！"), msg::Icon::None, msg::Buttons::Ok, u8("查询"));
        ask({"99001", "", "", ""});
    }
    // The open browser is hidden, not closed: the same object is used again below, and the next
    // successful search must show it once more with the new result.
    EXPECT_FALSE(list->subWindow()->isVisible());
    EXPECT_EQ(activeWindow(), form->subWindow());
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[0]);

    ask({"24002", "", "", ""});
    EXPECT_TRUE(list->subWindow()->isVisible());
    EXPECT_EQ(shownColumn(list->MSF1), QStringList{u8("24002")});
}

TEST_F(Query, OpensTopMostAndWhileOpenTheBrowserDefersToIt)
{
    EXPECT_TRUE(form->subWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
    ask({"", "", "会计1班", ""});
    Form3 *list = ui::ScreenRegistry::find<Form3>();
    // Activating the browser while the query window is open has to hand activation straight back.
    main->area()->setActiveSubWindow(list->subWindow());
    EXPECT_EQ(activeWindow(), form->subWindow());

    // Closing the query window clears xjquery, which is what lets the browser take activation and
    // build its tree of two grades, 2023级 and 2024级.
    op::click(form->Command2);
    op::settle();
    EXPECT_EQ(ui::ScreenRegistry::find<Form4>(), nullptr);
    EXPECT_FALSE(Module1::xjquery);
    // With the query window gone the browser builds its tree again.
    main->area()->setActiveSubWindow(list->subWindow());
    EXPECT_EQ(list->TreeView1->topLevelItemCount(), 2);
}

TEST_F(Query, BrowseCommandLetsTheBrowserBuildItsTree)
{
    // SetUp has already opened the query window, so this covers browsing after that: the command
    // must leave xjquery false, or the tree would stay unbuilt.
    main->choose(QStringLiteral("liulan"));
    Form3 *list = ui::ScreenRegistry::find<Form3>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(Module1::xjquery);
    EXPECT_EQ(list->TreeView1->topLevelItemCount(), 2);
}

} // namespace
