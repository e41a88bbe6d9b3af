#include "classes/formclass2.h"
#include "classes/formclass3.h"
#include "core/module1.h"
#include "platform/ui/keyedtree.h"
#include "tests/classes/classscreens.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <array>

namespace {

const QString nothingFound = QStringLiteral("对不起，没有此班级的档案记录！");

class ClassQuery : public ClassScreens
{
protected:
    void SetUp() override
    {
        ClassScreens::SetUp();
        addClass("2023级", "计算机1班", "计算机");
        addClass("2023级", "会计1班", "会计");
        addClass("2024级", "计算机2班", "计算机");
        addClass("2024级", "会计2班", "会计");
        query = openQuery();
        ASSERT_NE(query, nullptr);
    }
    void ask(const std::array<const char *, 3> &entries)
    {
        for (size_t i = 0; i < entries.size(); ++i)
            op::retype(query->Text1[i], QString::fromUtf8(entries[i]));
        op::click(query->Command1);
        browser = ui::ScreenRegistry::find<Formclass2>();
    }
    void askAndFindNothing(const std::array<const char *, 3> &entries)
    {
        ScriptedMessages messages;
        messages.expect(nothingFound, msg::Icon::None, msg::Buttons::Ok, QStringLiteral("查询"));
        ask(entries);
    }
    QStringList shownNames()
    {
        QStringList names;
        for (const QStringList &row : shownRows())
            names << row.at(1);
        return names;
    }

    Formclass3 *query = nullptr;
};

TEST_F(ClassQuery, OpensInFrontUnderItsOwnCaption)
{
    EXPECT_EQ(query->windowTitle(), QStringLiteral("班级查询"));
    EXPECT_EQ(activeScreen(), query);
    EXPECT_FALSE(Module1::classquery);
}

struct QueryCase
{
    std::array<const char *, 3> entries;
    const char *where;
    std::vector<const char *> values;
    std::vector<const char *> names;

    friend void PrintTo(const QueryCase &c, std::ostream *os) { *os << c.where; }
};

class Conditions : public ClassQuery, public ::testing::WithParamInterface<QueryCase>
{
};

// Each entry given is one condition, in the order grade, class name, major; the query has no order
// of its own, so the browser shows the rows in the order the database returns them.
TEST_P(Conditions, AllHoldForTheClassesHandedToTheBrowser)
{
    const QueryCase &c = GetParam();
    ask(c.entries);
    ASSERT_NE(browser, nullptr);

    QVariantList values;
    for (const char *value : c.values)
        values << QString::fromUtf8(value);
    EXPECT_EQ(browser->printstr,
              db::Query(QStringLiteral("select * from class where ") + QString::fromUtf8(c.where), values));
    EXPECT_EQ(Module1::cursql, browser->printstr);
    QStringList names;
    for (const char *name : c.names)
        names << QString::fromUtf8(name);
    QStringList shown = shownNames();
    shown.sort();
    names.sort();
    EXPECT_EQ(shown, names);
    EXPECT_EQ(shownRows(), rows(browser->printstr));
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("班级设置查询结果"));
    EXPECT_TRUE(Module1::classquery);
    // The query window stays in front of the browser, ready for the next question.
    EXPECT_EQ(activeScreen(), query);
    EXPECT_EQ(frontScreen(), query);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Conditions,
    ::testing::Values(
        QueryCase{{"2023级", "", ""}, "年级 = ?", {"2023级"}, {"计算机1班", "会计1班"}},
        QueryCase{{"", "", "会计"}, "专业 = ?", {"会计"}, {"会计1班", "会计2班"}},
        QueryCase{{" 2024级 ", "", "计算机"}, "年级 = ? and 专业 = ?", {"2024级", "计算机"}, {"计算机2班"}},
        QueryCase{{"2023级", "会计1班", "会计"},
                  "年级 = ? and 班级 = ? and 专业 = ?",
                  {"2023级", "会计1班", "会计"},
                  {"会计1班"}},
        QueryCase{{"", "计算机2班", ""}, "班级 = ?", {"计算机2班"}, {"计算机2班"}}));

TEST_F(ClassQuery, WithoutAnyEntryAsksForACondition)
{
    {
        ScriptedMessages messages;
        messages.expect(QStringLiteral("你至少要输入一个条件以上才能查询！"), msg::Icon::None,
                        msg::Buttons::Ok, QStringLiteral(" 警告"));
        ask({"", "", ""});
    }
    EXPECT_EQ(QApplication::focusWidget(), query->Text1[0]);
    EXPECT_EQ(browser, nullptr);
    EXPECT_FALSE(Module1::classquery);
}

TEST_F(ClassQuery, AnEntryOfBlanksIsAConditionOnTheEmptyText)
{
    askAndFindNothing({"", "   ", ""});
    EXPECT_EQ(browser, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), query->Text1[0]);
    EXPECT_EQ(query->Text1[1]->text(), QStringLiteral("   "));
}

TEST_F(ClassQuery, FindingNothingLeavesTheBrowserAsItWasAndKeepsTheEntries)
{
    openBrowser();
    doubleClickNode("2023级");
    const Rows shown = shownRows();
    const db::Query printstr = browser->printstr;
    query->bringToFront();

    askAndFindNothing({"2023级", "", "机电"});

    EXPECT_EQ(shownRows(), shown);
    EXPECT_EQ(browser->printstr, printstr);
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("浏览班级"));
    EXPECT_EQ(activeScreen(), query);
    EXPECT_EQ(query->Text1[2]->text(), QStringLiteral("机电"));
    EXPECT_FALSE(Module1::classquery);
}

TEST_F(ClassQuery, ClosingItClearsTheFlagSoTheBrowserRebuildsItsTreeAgain)
{
    ask({"2024级", "", ""});
    ASSERT_TRUE(Module1::classquery);
    addClass("2025级", "机电1班");
    query->closeWindow();
    op::settle();
    EXPECT_FALSE(Module1::classquery);

    browser->bringToFront();
    EXPECT_EQ(activeScreen(), browser);
    EXPECT_EQ(browser->TreeView1->topLevelItemCount(), 3);
}

// The browser's reload finds nothing any more while the query owns it: it makes way for the query.
TEST_F(ClassQuery, DeletingTheOnlyClassFoundHidesTheBrowserAndBringsTheQueryBack)
{
    ask({"", "会计2班", ""});
    {
        ScriptedMessages messages;
        messages.expect(QStringLiteral("确定要删除班级为 会计2班 "
                                       "的记录吗？\r\n继续会导致该班级在成绩和学费记录的数据丢失，继续吗？"),
                        msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"));
        messages.expect(nothingFound, msg::Icon::None, msg::Buttons::Ok, QStringLiteral("查询"));
        clickButton("del");
    }
    EXPECT_FALSE(browser->subWindow()->isVisible());
    EXPECT_EQ(activeScreen(), query);
    EXPECT_EQ(frontScreen(), query);
    EXPECT_EQ(QApplication::focusWidget(), query->Text1[0]);
    EXPECT_EQ(query->Text1[1]->text(), QStringLiteral("会计2班"));
    EXPECT_EQ(count(QStringLiteral("class")), 3);

    ask({"", "会计1班", ""});
    EXPECT_TRUE(browser->subWindow()->isVisible());
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("会计1班")});
}

} // namespace
