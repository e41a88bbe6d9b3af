#include "classes/formclass1.h"
#include "classes/formclass2.h"
#include "classes/formclass3.h"
#include "core/module1.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/look.h"
#include "reports/printing.h"
#include "tests/classes/classscreens.h"
#include "tests/support/messages.h"

#include <QFontMetrics>
#include <QImage>
#include <QTreeWidgetItem>

namespace {

const QString noSelection = QStringLiteral("你还没有选择记录！");

QImage picture(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The node's picture, the same whether it is selected or not.
void expectPicture(const QTreeWidgetItem *node, const QIcon &expected)
{
    EXPECT_EQ(picture(node->icon(0)), picture(expected)) << node->text(0).toStdString();
    EXPECT_EQ(picture(node->icon(0), QIcon::Selected), picture(expected)) << node->text(0).toStdString();
}

QStringList childrenOf(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0) + QLatin1Char('/') + ui::KeyedTree::key(node->child(i));
    return texts;
}

class ClassBrowser : public ClassScreens
{
protected:
    QStringList shownNames()
    {
        QStringList names;
        for (const QStringList &row : shownRows())
            names << row.at(1);
        return names;
    }
};

TEST_F(ClassBrowser, TreeHasOneRootPerGradeKeyedInGradeOrderWithItsClassesInOrder)
{
    addClass("2024级", "机电1班");
    addClass("2022级", "会计2班");
    addClass("2023级", "计算机2班");
    addClass("2022级", "会计1班");
    addClass("2023级", "计算机1班");
    openBrowser();

    const ui::KeyedTree *tree = browser->TreeView1;
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    const struct
    {
        const char *key, *grade;
        QStringList children;
    } expected[] = {{"年级", "2022级", {QStringLiteral("会计1班/"), QStringLiteral("会计2班/")}},
                    {"年级1", "2023级", {QStringLiteral("计算机1班/"), QStringLiteral("计算机2班/")}},
                    {"年级11", "2024级", {QStringLiteral("机电1班/")}}};
    for (int i = 0; i < 3; ++i) {
        const QTreeWidgetItem *root = tree->topLevelItem(i);
        EXPECT_EQ(ui::KeyedTree::key(root), QString::fromUtf8(expected[i].key));
        EXPECT_EQ(root->text(0), QString::fromUtf8(expected[i].grade));
        EXPECT_EQ(childrenOf(root), expected[i].children);
        expectPicture(root, ui::folderIcon());
        for (int child = 0; child < root->childCount(); ++child)
            expectPicture(root->child(child), ui::documentIcon());
    }
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("浏览班级"));
}

// By pinyin (hui, ji, qi, shu) and 2班 before 10班, as a zh-CN desktop lists them; by character code
// 数控 would come first and 10班 before 2班.
TEST_F(ClassBrowser, ClassesOfAGradeAreInPinyinOrderInTheTreeAndTheGrid)
{
    for (const char *name : {"数控1班", "计算机10班", "会计1班", "计算机2班", "汽修1班"})
        addClass("2024级", name);
    openBrowser();
    const QStringList inPinyinOrder = textsOf({"会计1班", "计算机2班", "计算机10班", "汽修1班", "数控1班"});
    QStringList children;
    for (const QString &child : childrenOf(browser->TreeView1->topLevelItem(0)))
        children << child.chopped(1);
    EXPECT_EQ(children, inPinyinOrder);
    doubleClickNode("2024级");
    EXPECT_EQ(shownNames(), inPinyinOrder);
}

struct NodeCase
{
    const char *node;
    std::vector<const char *> names;

    friend void PrintTo(const NodeCase &c, std::ostream *os) { *os << c.node; }
};

class NodeDoubleClick : public ClassBrowser, public ::testing::WithParamInterface<NodeCase>
{
};

TEST_P(NodeDoubleClick, ShowsTheClassesOfTheGradeOrTheOneClassInNameOrder)
{
    addClass("2023级", "计算机2班", "软件");
    addClass("2024级", "计算机3班");
    addClass("2023级", "计算机1班");
    openBrowser();
    doubleClickNode(GetParam().node);

    QStringList expected;
    for (const char *name : GetParam().names)
        expected << QString::fromUtf8(name);
    EXPECT_EQ(shownNames(), expected);
    EXPECT_EQ(browser->printstr, Module1::cursql);
    EXPECT_EQ(browser->MSF1->row(), 1);
}

INSTANTIATE_TEST_SUITE_P(Nodes, NodeDoubleClick,
                         ::testing::Values(NodeCase{"2023级", {"计算机1班", "计算机2班"}},
                                           NodeCase{"计算机2班", {"计算机2班"}},
                                           NodeCase{"2024级", {"计算机3班"}}));

TEST_F(ClassBrowser, GridShowsTheWholeClassRowUnderItsHeaders)
{
    addClass("2023级", "计算机1班", "软件", "405");
    openBrowser();
    doubleClickNode("计算机1班");
    const ui::Grid *grid = browser->MSF1;
    QStringList headers;
    for (int col = 0; col < grid->cols(); ++col)
        headers << grid->text(0, col);
    EXPECT_EQ(headers, (QStringList{{},
                                    QStringLiteral("年级"),
                                    QStringLiteral("班级"),
                                    QStringLiteral("教室"),
                                    QStringLiteral("年制"),
                                    QStringLiteral("专业"),
                                    QStringLiteral("班主任"),
                                    QStringLiteral("备注")}));
    EXPECT_EQ(shownRows(), rowsOf({{"2023级", "计算机1班", "405", "3", "软件", "王老师", "无"}}));
    // Header and the one class, no empty rows under it.
    EXPECT_EQ(grid->fixedRows(), 1);
    EXPECT_EQ(grid->rows(), 2);
    QList<int> widths;
    for (int col = 0; col < grid->cols(); ++col)
        widths << grid->colWidthTwips(col);
    EXPECT_EQ(widths, (QList<int>{100, 1300, 1200, 800, 800, 800, 800, 5000}));
    for (int col = 1; col < grid->cols(); ++col) {
        EXPECT_EQ(grid->colAlignment(col) & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << col;
        EXPECT_EQ(grid->headerAlignment(col) & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << col;
    }
}

TEST_F(ClassBrowser, ALongTextWidensItsColumnAndAShortOneKeepsTheGivenWidth)
{
    addClass("2023级", "计算机1班", "计算机网络技术与应用");
    openBrowser();
    doubleClickNode("计算机1班");
    const ui::Grid *grid = browser->MSF1;
    const QFontMetrics metrics(grid->font());
    EXPECT_GT(grid->cellRect(1, 5).width(),
              metrics.horizontalAdvance(QStringLiteral("计算机网络技术与应用")));
    EXPECT_EQ(grid->colWidthTwips(3), 800);
}

TEST_F(ClassBrowser, FindOpensTheClassQuery)
{
    openBrowser();
    clickButton("find");
    EXPECT_EQ(activeScreen(), ui::ScreenRegistry::find<Formclass3>());
    EXPECT_NE(activeScreen(), nullptr);
}

class EmptyRow : public ClassBrowser, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(EmptyRow, IsNoSelectionForModifyAndDelete)
{
    addClass("2023级", "计算机1班");
    openBrowser();
    {
        ScriptedMessages messages;
        messages.expectWarning(noSelection);
        clickButton(GetParam());
    }
    EXPECT_FALSE(Module1::classmodify);
    EXPECT_EQ(ui::ScreenRegistry::find<Formclass1>(), nullptr);
    EXPECT_EQ(count(QStringLiteral("class")), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EmptyRow, ::testing::Values("modi", "del"));

// Two classes of one grade; the first has two students, the second one, each with payments and scores.
class DeletingClass : public ClassBrowser
{
protected:
    void SetUp() override
    {
        ClassBrowser::SetUp();
        addClass("2023级", "计算机1班");
        addClass("2023级", "计算机2班");
        for (auto [number, name] :
             {std::pair{"00001", "计算机1班"}, {"00002", "计算机1班"}, {"00003", "计算机2班"}}) {
            const QString student = QString::fromUtf8(number);
            insert(QStringLiteral("xj"), {student,
                                          QStringLiteral("学生"),
                                          QStringLiteral("男"),
                                          QString::fromUtf8(name),
                                          {},
                                          {},
                                          {},
                                          {},
                                          {},
                                          {}});
            insert(QStringLiteral("jf"),
                   {student, QStringLiteral("2023---2024年度第一学期"), 2000, 500, {}, {}});
            insert(QStringLiteral("cj"), {student, QStringLiteral("2023---2024年级第一学期"),
                                          QStringLiteral("期中"), QStringLiteral("数学"), 80});
        }
        openBrowser();
        doubleClickNode("2023级");
        clickRow(1);
    }
    void deleteFirstClass(msg::Answer answer)
    {
        ScriptedMessages messages;
        messages.expect(QStringLiteral("确定要删除班级为 计算机1班 "
                                       "的记录吗？\r\n继续会导致该班级在成绩和学费记录的数据丢失，继续吗？"),
                        msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"), answer);
        clickButton("del");
    }
    Rows studentsOfEveryTable()
    {
        return rows(
            db::Query("select 学号 from xj union all select 学号 from jf union all select 学号 from cj"));
    }
};

TEST_F(DeletingClass, RemovesTheClassWithItsStudentsAndTheirPaymentsAndScoresOnly)
{
    deleteFirstClass(msg::Answer::Ok);

    EXPECT_EQ(rows(db::Query("select 班级 from class")), rowsOf({{"计算机2班"}}));
    EXPECT_EQ(studentsOfEveryTable(), rowsOf({{"00003"}, {"00003"}, {"00003"}}));
    EXPECT_EQ(shownRows(), rowsOf({{"2023级", "计算机2班", "301", "3", "计算机", "王老师", "无"}}));
    ASSERT_EQ(browser->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(childrenOf(browser->TreeView1->topLevelItem(0)), QStringList{QStringLiteral("计算机2班/")});
}

TEST_F(DeletingClass, CancelDeletesNothingAndRedrawsTheSameRows)
{
    const Rows shown = shownRows();
    deleteFirstClass(msg::Answer::Cancel);

    EXPECT_EQ(count(QStringLiteral("class")), 2);
    EXPECT_EQ(studentsOfEveryTable().size(), 9);
    EXPECT_EQ(shownRows(), shown);
}

TEST_F(DeletingClass, IsAllOrNothingWhenAStepIsRefused)
{
    refuseStatements("before delete on class");
    deleteFirstClass(msg::Answer::Ok);

    EXPECT_EQ(count(QStringLiteral("class")), 2);
    EXPECT_EQ(studentsOfEveryTable().size(), 9);
    EXPECT_EQ(shownRows().size(), 2);
}

TEST_F(DeletingClass, OfTheLastClassLeavesAnEmptyTreeAndADoubleClickEmptiesTheGrid)
{
    deleteFirstClass(msg::Answer::Ok);
    clickRow(1);
    {
        ScriptedMessages messages;
        messages.expect(QStringLiteral("确定要删除班级为 计算机2班 "
                                       "的记录吗？\r\n继续会导致该班级在成绩和学费记录的数据丢失，继续吗？"),
                        msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"));
        clickButton("del");
    }
    // The header procedure ran before the empty reload: headers over emptied rows.
    EXPECT_EQ(browser->MSF1->text(0, 1), QStringLiteral("年级"));
    EXPECT_EQ(shownRows(), Rows());
    EXPECT_EQ(browser->TreeView1->topLevelItemCount(), 0);

    doubleClickBesideTheNodes();
    EXPECT_EQ(browser->MSF1->text(0, 1), QString());
}

// Activation: a query window that owns the display comes first, then a finished modify, else the tree.
TEST_F(ClassBrowser, WhileAQueryOwnsTheBrowserItsActivationBringsTheClassQueryToTheFront)
{
    addClass("2023级", "计算机1班");
    openBrowser();
    openSetup();
    addClass("2024级", "计算机2班");
    Module1::classquery = true;

    browser->bringToFront();

    ASSERT_NE(ui::ScreenRegistry::find<Formclass3>(), nullptr);
    EXPECT_EQ(activeScreen(), ui::ScreenRegistry::find<Formclass3>());
    EXPECT_EQ(frontScreen(), ui::ScreenRegistry::find<Formclass3>());
    EXPECT_EQ(browser->TreeView1->topLevelItemCount(), 1);
}

TEST_F(ClassBrowser, OtherwiseItsActivationRebuildsTheTree)
{
    addClass("2023级", "计算机1班");
    openBrowser();
    openSetup();
    addClass("2024级", "计算机2班");

    browser->bringToFront();

    EXPECT_EQ(activeScreen(), browser);
    EXPECT_EQ(frontScreen(), browser);
    EXPECT_EQ(browser->TreeView1->topLevelItemCount(), 2);
}

struct RefusalCase
{
    bool readonly;
    const char *key;
    bool rowSelected;
    // What happens to the operator's user row while the browser is open.
    const char *meanwhile;
    const char *message;
    msg::Icon icon;
    const char *title;

    friend void PrintTo(const RefusalCase &c, std::ostream *os)
    {
        *os << c.key << (c.readonly ? " by a viewer" : "") << (c.rowSelected ? " on a row" : " on no row")
            << (c.meanwhile ? " after " : "") << (c.meanwhile ? c.meanwhile : "") << ": "
            << (c.message ? c.message : "no message");
    }
};

class RefusedChange : public ClassBrowser, public ::testing::WithParamInterface<RefusalCase>
{
};

// Modify checks the selection first, delete the rights first. The ordinary operator loses right 2,
// or is removed, while the browser is open.
TEST_P(RefusedChange, ShowsItsMessageAndChangesNothing)
{
    const RefusalCase &c = GetParam();
    addClass("2023级", "计算机1班");
    addOperator(QStringLiteral("operator"), c.readonly, !c.readonly);
    logInAs(QStringLiteral("operator"));
    openBrowser();
    if (c.rowSelected)
        doubleClickNode("计算机1班");
    execute(c.meanwhile);
    {
        ScriptedMessages messages;
        messages.expect(QString::fromUtf8(c.message), c.icon, msg::Buttons::Ok, QString::fromUtf8(c.title));
        clickButton(c.key);
    }
    EXPECT_FALSE(Module1::classmodify);
    EXPECT_EQ(ui::ScreenRegistry::find<Formclass1>(), nullptr);
    EXPECT_EQ(count(QStringLiteral("class")), 1);
}

const char *const readOnlyModify = "对不起，你是只读用户不能修改记录，请与管理员联系！";
const char *const readOnlyDelete = "对不起，你是只读用户不能删除记录，请与管理员联系！";
const char *const noRight = "对不起，你没有管理本功能的权限，请与管理员联系！";

const char *const losesRight2 = "update use set qx2 = '' where username = 'operator'";
const char *const isRemoved = "delete from use where username = 'operator'";
// The rights check's own message; the browser adds none.
const char *const unknownUser = "非法用户！";

INSTANTIATE_TEST_SUITE_P(
    Operators, RefusedChange,
    ::testing::Values(
        RefusalCase{true, "modi", true, losesRight2, readOnlyModify, msg::Icon::Information, " 警告"},
        RefusalCase{true, "del", true, losesRight2, readOnlyDelete, msg::Icon::Information, " 警告"},
        RefusalCase{true, "modi", false, losesRight2, "你还没有选择记录！", msg::Icon::Warning, "警告"},
        RefusalCase{true, "del", false, losesRight2, readOnlyDelete, msg::Icon::Information, " 警告"},
        RefusalCase{false, "modi", true, losesRight2, noRight, msg::Icon::Information, " 警告"},
        RefusalCase{false, "del", true, losesRight2, noRight, msg::Icon::Information, " 警告"},
        RefusalCase{false, "modi", true, isRemoved, unknownUser, msg::Icon::Warning, "警告"},
        RefusalCase{false, "del", false, isRemoved, unknownUser, msg::Icon::Warning, "警告"}));

TEST_F(ClassBrowser, PrintingTheCurrentRecordsBeforeAnyDoubleClickHasNothingToPrint)
{
    addClass("2023级", "计算机1班");
    openBrowser();
    reports::PreviewScope preview(
        [](const report::Document &) { ADD_FAILURE() << "nothing should be printed"; });
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral("没有当前记录！"));
    chooseMenuEntry("dang");
}

TEST_F(ClassBrowser, PrintsWhatTheGridShowsOrEveryClass)
{
    addClass("2023级", "计算机1班");
    addClass("2024级", "会计1班");
    openBrowser();
    doubleClickNode("2023级");
    QStringList printed;
    reports::PreviewScope preview([&](const report::Document &document) { printed << document.plainText(); });

    chooseMenuEntry("dang");
    chooseMenuEntry("all");

    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("计算机1班")));
    EXPECT_FALSE(printed[0].contains(QStringLiteral("会计1班")));
    EXPECT_TRUE(printed[1].contains(QStringLiteral("会计1班")));
}

} // namespace
