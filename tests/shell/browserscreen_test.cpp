/*
 * Drives a small BrowserScreen inside the real main window and checks what an operator sees of its
 * toolbar, tree and grid. The fixture fills a database with four operators and two classes, opens
 * the window, and leaves the browser unshown so that each test can add the parts it wants before
 * show(). Clicks go through the widgets themselves, and the toolbar's callbacks and flag report
 * back into fixture members. Tests of activation move to a second screen and back, because the
 * browser has to lose the focus before it can be activated again.
 */
#include "core/module1.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtoolbar.h"
#include "platform/ui/keyedtree.h"
#include "reports/printing.h"
#include "shell/browserscreen.h"
#include "shell/mdiform1.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <optional>
#include <ostream>

// Browsers made of other parts, checks in another order and other texts than the class and student
// browsers take.
namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Sorted by class name, so 会计1班 stands in row 1 and 计算机1班 in row 2; the expected lists below rely
// on that order.
const db::Query everyClass("select 年级, 班级 from class order by 班级");

// The class rows, two columns of them, with two empty rows below to click on.
class TinyBrowser : public BrowserScreen
{
public:
    // Built without a parent: the MDI area takes the browser over when show() adds it.
    TinyBrowser()
        : BrowserScreen(u8("小浏览"),
                        {.widthTwips = 4000,
                         .heightTwips = 3000,
                         .marginTwips = 100,
                         .columns = {{"年级", 1000}, {"班级", 1000}}},
                        nullptr)
    {
    }

    using BrowserScreen::addToolbar;
    using BrowserScreen::addTree;

protected:
    void showData() override
    {
        // Row 1 is the first data row, and it becomes current only when the fill returns true.
        // This is why a button can be pressed right after showQuery without a click on the grid.
        if (fillFromCurrentQuery(2))
            MSF1->setRow(1);
    }
};

class Browser : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        const QVariant y = QStringLiteral("y");
        // After name and password come the super user mark, the read-only mark and rights 1 to 4.
        // So the registrar's y is right 2 and the cashier's is right 3.
        insert(u8("use"), {u8("Admin"), u8("x"), y, {}, {}, {}, {}, {}});
        insert(u8("use"), {u8("viewer"), u8("x"), {}, y, {}, {}, {}, {}});
        insert(u8("use"), {u8("registrar"), u8("x"), {}, {}, {}, y, {}, {}});
        insert(u8("use"), {u8("cashier"), u8("x"), {}, {}, {}, {}, y, {}});
        addClass("2023级", "会计1班");
        addClass("2024级", "计算机1班");
        Module1::curuser = u8("Admin");
        openMainWindow(QSize(1200, 800));
        // Shown before the browser, so that there is another window to activate when a test needs
        // the browser to be left.
        other = show(new ui::Screen);
        form = new TinyBrowser;
    }

    void addClass(const char *grade, const char *name)
    {
        insert(u8("class"), {u8(grade), u8(name), {}, {}, {}, {}, {}});
    }

    // A browser that asks right 3 before looking at the row for a change, and the row first for a
    // deletion, and says "已无记录!" of an empty row.
    void addToolbar()
    {
        // Neither callback touches the flag: openSetup and deleteSelected only count, so a true
        // flag was set by the browser through the pointer.
        form->addToolbar({.report = reports::Report::Classes,
                          .checks = {.right = 3,
                                     .noRecord = u8("已无记录!"),
                                     .modifyFirst = browser::FirstCheck::Right,
                                     .deleteFirst = browser::FirstCheck::Record},
                          .modifyFlag = &modifying,
                          .openSetup = [this] { ++setupsOpened; },
                          .deleteSelected = [this] { ++deletions; }});
    }
    void addTree()
    {
        // The clicked text is bound to both placeholders, so one query serves both levels of the
        // tree: 2024级 matches by grade, 计算机1班 by class name.
        form->addTree({.widthTwips = 2000, .nodeQuery = [](const QString &node) {
                           return db::Query(u8("select 年级, 班级 from class where 年级 = ? or 班级 = ?"),
                                            {node, node});
                       }});
    }
    template <typename T> T *show(T *screen)
    {
        main->area()->addSubWindow(screen)->show();
        return screen;
    }
    void activate(ui::Screen *screen) { main->area()->setActiveSubWindow(screen->subWindow()); }
    // cellRect is taken in the grid's coordinates, while the click goes to the viewport, hence the
    // mapping.
    void clickRow(int row)
    {
        ui::Grid *grid = form->MSF1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->viewport()->mapFrom(grid, grid->cellRect(row, 1).center()));
    }
    // visualItemRect already answers in viewport coordinates, so unlike clickRow nothing is
    // mapped.
    void doubleClickNode(QTreeWidgetItem *node)
    {
        ui::KeyedTree *tree = form->TreeView1;
        const QPoint place = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place);
    }
    void clickButton(const char *key) { op::click(form->Toolbar1->button(u8(key))); }
    // Reads the class names from row 1 down and stops at the first empty one, which keeps the
    // spare rows at the bottom out of the list.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 1; row < form->MSF1->rows() && !form->MSF1->text(row, 2).isEmpty(); ++row)
            names << form->MSF1->text(row, 2);
        return names;
    }
    // Where a part stands in the browser.
    QRect placeOf(const QWidget *part) const { return QRect(part->mapTo(form, QPoint()), part->size()); }

    ScriptedMessages noOtherMessage;
    TinyBrowser *form = nullptr;
    ui::Screen *other = nullptr;
    // Its address is handed to the toolbar in addToolbar(), so it has to stay in place while the
    // browser is in use.
    bool modifying = false;
    int setupsOpened = 0;
    int deletions = 0;
};

// One press of a button and its expected outcome. When told is empty the checks let the operator
// through, and exactly one of the two counts is 1.
struct ChangeCase
{
    const char *operatorName;
    const char *button;
    bool onARecord;
    // The one message shown, if any.
    std::optional<msg::Message> told;
    int setupsOpened;
    int deletions;

    // GoogleTest finds this by argument-dependent lookup and prints the sentence for a failing
    // case instead of the raw bytes.
    friend void PrintTo(const ChangeCase &c, std::ostream *os)
    {
        *os << c.operatorName << " presses " << c.button
            << (c.onARecord ? " on a record" : " on an empty row");
    }
};

class ChecksBeforeAChange : public Browser, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ChecksBeforeAChange, RunInTheBrowsersOrderWithItsTexts)
{
    const ChangeCase &c = GetParam();
    addToolbar();
    show(form);
    form->showQuery(everyClass, u8("全部"));
    // The two classes fill rows 1 and 2, so row 3 is the first empty one.
    clickRow(c.onARecord ? 1 : 3);
    // Changed only after the rows are shown and clicked as Admin, so the press is the only step
    // that runs as the operator of the case.
    Module1::curuser = u8(c.operatorName);
    {
        ScriptedMessages messages;
        if (c.told)
            messages.expect(c.told->text, c.told->icon, c.told->buttons, c.told->title);
        clickButton(c.button);
    }
    EXPECT_EQ(setupsOpened, c.setupsOpened);
    // The flag goes with the opened setup alone: a refused change and a deletion both leave it
    // false.
    EXPECT_EQ(modifying, c.setupsOpened == 1);
    EXPECT_EQ(deletions, c.deletions);
}

const msg::Message noRecord{u8("已无记录!"), msg::Icon::Warning, msg::Buttons::Ok, u8("警告")};
// The leading space in the title belongs to the expected text of the three messages about rights;
// noRecord has none and also differs in its icon.
const msg::Message readOnlyModify{u8("对不起，你是只读用户不能修改记录，请与管理员联系！"),
                                  msg::Icon::Information, msg::Buttons::Ok, u8(" 警告")};
const msg::Message readOnlyDelete{u8("对不起，你是只读用户不能删除记录，请与管理员联系！"),
                                  msg::Icon::Information, msg::Buttons::Ok, u8(" 警告")};
const msg::Message noRight{u8("对不起，你没有管理本功能的权限，请与管理员联系！"), msg::Icon::Information,
                           msg::Buttons::Ok, u8(" 警告")};

// Gives names such as viewer_modi_onAnEmptyRow. GoogleTest requires them to be unique, so two
// cases may not share operator, button and kind of row.
std::string nameOfCase(const ::testing::TestParamInfo<ChangeCase> &info)
{
    const ChangeCase &c = info.param;
    return std::string(c.operatorName) + "_" + c.button + (c.onARecord ? "_onARecord" : "_onAnEmptyRow");
}

INSTANTIATE_TEST_SUITE_P(
    Operators, ChecksBeforeAChange,
    ::testing::Values(
        // The right comes first for a change: an empty row is not what a read-only operator hears of.
        ChangeCase{"viewer", "modi", false, readOnlyModify, 0, 0},
        // The row comes first for a deletion.
        ChangeCase{"viewer", "del", false, noRecord, 0, 0},
        ChangeCase{"viewer", "del", true, readOnlyDelete, 0, 0},
        ChangeCase{"Admin", "modi", false, noRecord, 0, 0},
        // Right 2 is not the right this browser asks for; right 3 is.
        ChangeCase{"registrar", "modi", true, noRight, 0, 0},
        ChangeCase{"registrar", "del", true, noRight, 0, 0},
        ChangeCase{"cashier", "modi", true, std::nullopt, 1, 0},
        ChangeCase{"cashier", "del", true, std::nullopt, 0, 1}),
    nameOfCase);

TEST_F(Browser, PartsStandInTheirPlacesWhateverOrderTheyAreAddedIn)
{
    addTree();
    addToolbar();
    show(form);
    const QRect grid = placeOf(form->MSF1);
    // The tree stands inside a titled group box, and it is this frame, not the tree, that is
    // measured against the grid and toolbar.
    const auto *treeFrame = qobject_cast<const QGroupBox *>(form->TreeView1->parentWidget());
    ASSERT_NE(treeFrame, nullptr);
    EXPECT_EQ(treeFrame->title(), u8("浏览数据"));
    // QRect::right() and bottom() give the last pixel inside the rectangle, so parts that touch
    // without a gap pass.
    EXPECT_LE(placeOf(treeFrame).right(), grid.left());
    EXPECT_LE(placeOf(form->Toolbar1).bottom(), grid.top());
    EXPECT_LE(placeOf(form->Toolbar1).bottom(), placeOf(treeFrame).top());
}

// As the payment browser has it: every activation reads the tree afresh, and the grid keeps its rows.
TEST_F(Browser, WithATreeAloneEachActivationRebuildsTheTree)
{
    addTree();
    show(form);
    activate(form);
    ASSERT_EQ(form->TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(form->Toolbar1, nullptr);

    // Item 1 is the grade 2024级, which has a single class, so the grid gets one row.
    doubleClickNode(form->TreeView1->topLevelItem(1));
    EXPECT_EQ(shownNames(), QStringList{u8("计算机1班")});
    EXPECT_EQ(form->windowTitle(), u8("小浏览"));

    // Written straight to the database, so the tree can show the third grade only by reading
    // again.
    addClass("2025级", "机电1班");
    activate(other);
    activate(form);
    EXPECT_EQ(form->TreeView1->topLevelItemCount(), 3);
    EXPECT_EQ(shownNames(), QStringList{u8("计算机1班")});
}

// As the tuition browser has it: the rows come again after a change, and there is no tree to build.
TEST_F(Browser, WithAToolbarAloneAnActivationAfterAChangeShowsTheRowsAgain)
{
    addToolbar();
    show(form);
    form->showQuery(everyClass, u8("全部"));
    // Passes both checks: Admin is a super user and showData has left row 1 current.
    clickButton("modi");
    ASSERT_TRUE(modifying);

    Module1::runsql(db::Query("update class set 班级 = '会计2班' where 班级 = '会计1班'"));
    activate(other);
    activate(form);
    EXPECT_EQ(shownNames(), (QStringList{u8("会计2班"), u8("计算机1班")}));
    EXPECT_FALSE(modifying);
    EXPECT_EQ(form->TreeView1, nullptr);

    // The flag is down again by now, so this activation must not read the rows: the new class
    // stays out of the grid.
    addClass("2025级", "机电1班");
    activate(other);
    activate(form);
    EXPECT_EQ(shownNames(), (QStringList{u8("会计2班"), u8("计算机1班")}));
}

} // namespace
