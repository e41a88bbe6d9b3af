/*
 * Checks which operator may run which command, what the main window's status bar and menus show,
 * how it gives way to a new login, and that faults in a menu tree are found. The gated commands
 * are replaced by functions that note their names in ran, so a test sees whether the rights check
 * let a command through without opening its real window. Operators are rows in the table use and
 * must be added before openAs, because the main window looks its operator up while opening. The
 * menu tree tests need no window: they hand a tree to menuProblems and read the list it returns.
 */
#include "core/module1.h"
#include "platform/ui/screen.h"
#include "shell/frmdenlu.h"
#include "shell/mdiform1.h"
#include "shell/menucommands.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace {

// A command added here needs an entry in rightOf as well, and one in changeCommands if it adds
// data. Without the first its right reads as 0, and RightsGate would expect both ordinary
// operators to be refused.
const char *const gatedCommands[] = {
    "useradd",    "xuexiao",      "classbrowse",  "classapp",     "classfind",  "add",
    "liulan",     "claasfind",    "xuefeibrowse", "xuefeiadd",    "xuefeifind", "jiaofeibrowse",
    "jiaofeiadd", "jiaofeifind",  "jibenkecheng", "classkecheng", "leixing",    "cjadd",
    "cjfind",     "cjbrowse",     "cjdan",        "cjtongji",     "daoru",      "jiaofeiribao",
    "caozuojilu", "jiaofeitongji"};

// The commands that add data, refused to read-only operators.
const QStringList changeCommands = {QStringLiteral("useradd"),   QStringLiteral("xuexiao"),
                                    QStringLiteral("classapp"),  QStringLiteral("add"),
                                    QStringLiteral("xuefeiadd"), QStringLiteral("jiaofeiadd"),
                                    QStringLiteral("cjadd"),     QStringLiteral("daoru")};

// Written out apart from MDIForm1::menuTree, so a right changed there fails RightsGate until it is
// changed here too. A name that is not listed gives 0, which is no right.
int rightOf(const QString &command)
{
    static const QHash<QString, int> rights = {
        {QStringLiteral("useradd"), 1},      {QStringLiteral("xuexiao"), 1},
        {QStringLiteral("classbrowse"), 2},  {QStringLiteral("classapp"), 2},
        {QStringLiteral("classfind"), 2},    {QStringLiteral("add"), 2},
        {QStringLiteral("liulan"), 2},       {QStringLiteral("claasfind"), 2},
        {QStringLiteral("xuefeibrowse"), 3}, {QStringLiteral("xuefeiadd"), 3},
        {QStringLiteral("xuefeifind"), 3},   {QStringLiteral("jiaofeibrowse"), 3},
        {QStringLiteral("jiaofeiadd"), 3},   {QStringLiteral("jiaofeifind"), 3},
        {QStringLiteral("jibenkecheng"), 4}, {QStringLiteral("classkecheng"), 4},
        {QStringLiteral("leixing"), 4},      {QStringLiteral("cjadd"), 4},
        {QStringLiteral("cjfind"), 4},       {QStringLiteral("cjbrowse"), 4},
        {QStringLiteral("cjdan"), 4},        {QStringLiteral("cjtongji"), 4},
        {QStringLiteral("daoru"), 2},        {QStringLiteral("jiaofeiribao"), 3},
        {QStringLiteral("caozuojilu"), 1},   {QStringLiteral("jiaofeitongji"), 3}};
    return rights.value(command);
}

class MainWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Drops the commands defined so far, so that choosing one runs only the recorder set
        // below.
        menucommands::clear();
        for (const char *command : gatedCommands) {
            const QString name = QString::fromLatin1(command);
            // name is captured by value because the loop's variable is gone when the command runs;
            // ran is reached through the fixture, which is new for each test.
            menucommands::define(name, [this, name] { ran << name; });
        }
    }
    void TearDown() override
    {
        // A login window opened by denglu2 is a top-level window of its own and outlives the main
        // window. Closing it keeps it out of the next test's search through those windows.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Frmdenlu *>(w))
                w->close();
        MainWindowFixture::TearDown();
    }

    // flags holds six values in the order admin, readonly, qx1 to qx4. They are appended one by
    // one after the name and the second value, so a missing or extra flag would no longer fit the
    // table's columns.
    void addUser(const char *name, QVariantList flags)
    {
        QVariantList row = {QString::fromUtf8(name), QStringLiteral("x")};
        row << flags;
        insert(QStringLiteral("use"), row);
    }

    void openAs(const char *user)
    {
        Module1::curuser = QString::fromUtf8(user);
        openMainWindow();
    }

    // Names of the commands that got past the rights check, in the order they ran.
    QStringList ran;
};

// The mark of a flag that is set. An empty {} in the lists below is an invalid QVariant and leaves
// the flag unset.
const QVariant y = QStringLiteral("y");

struct GateCase
{
    const char *kind;
    QVariantList flags; // admin, readonly, qx1 … qx4
    // Tells by a command's name whether this operator may run it; RightsGate asks it once for each
    // gated command.
    std::function<bool(const QString &)> proceeds;

    friend void PrintTo(const GateCase &c, std::ostream *os) { *os << c.kind; }
};

class RightsGate : public MainWindowTest, public ::testing::WithParamInterface<GateCase>
{
};

// Each command either runs, or shows the no-rights message and does nothing else.
TEST_P(RightsGate, EveryCommandRunsOrIsRefused)
{
    addUser("zhang", GetParam().flags);
    {
        // Opening the window as a known operator must bring no message. The block ends this script
        // before the loop makes one for each command.
        ScriptedMessages none;
        openAs("zhang");
    }
    for (const char *command : gatedCommands) {
        const QString name = QString::fromLatin1(command);
        // Emptied for each command, so the list compared below belongs to this choice alone.
        ran.clear();
        ScriptedMessages messages;
        const bool proceeds = GetParam().proceeds(name);
        if (!proceeds)
            messages.expect(QStringLiteral("对不起，你没有管理本功能的权限，请与管理员联系！"),
                            msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
        main->choose(name);
        // Compares the whole list, so a command that runs twice, or another one running in its
        // place, fails as well.
        EXPECT_EQ(ran, proceeds ? QStringList{name} : QStringList{}) << command;
        // Allowed or refused, the rights check has to leave an answer behind.
        EXPECT_EQ(Module1::curright.isEmpty(), false);
    }
}

// The super operator has readonly set and no rights, so admin must outweigh both. The read-only
// one has all four rights, so only the flag can keep the adding commands from it: liulan runs, add
// is refused. With right 3 alone xuefeiadd runs, and cjadd, which needs 4, does not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RightsGate,
    ::testing::Values(
        GateCase{"super_whatever_the_flags", {y, y, {}, {}, {}, {}}, [](const QString &) { return true; }},
        GateCase{
            "read_only", {{}, y, y, y, y, y}, [](const QString &c) { return !changeCommands.contains(c); }},
        GateCase{
            "ordinary_right_3", {{}, {}, {}, {}, y, {}}, [](const QString &c) { return rightOf(c) == 3; }},
        GateCase{"ordinary_rights_2_and_4",
                 {{}, {}, {}, y, {}, y},
                 [](const QString &c) { return rightOf(c) == 2 || rightOf(c) == 4; }}),
    [](const auto &param) { return std::string(param.param.kind); });

TEST_F(MainWindowTest, UnknownOperatorIsToldSoAndNothingRuns)
{
    {
        // No row is added for ghost, so the warning comes as the window opens and once more when a
        // command is chosen. The second script can only start after this one has ended.
        ScriptedMessages messages;
        messages.expectWarning(QStringLiteral("非法用户！"));
        openAs("ghost");
    }
    ScriptedMessages messages;
    messages.expectWarning(QStringLiteral("非法用户！"));
    main->choose(QStringLiteral("classbrowse"));
    EXPECT_TRUE(ran.isEmpty());
    // The answer kept for an operator who was not found; it is a word, not an empty text.
    EXPECT_EQ(Module1::curright, QStringLiteral("nothing"));
}

struct PanelCase
{
    const char *kind;
    QVariantList flags;
    // The kind as panel 4 shows it after its label, in UTF-8.
    const char *shown;

    friend void PrintTo(const PanelCase &c, std::ostream *os) { *os << c.kind; }
};

class StatusPanels : public MainWindowTest, public ::testing::WithParamInterface<PanelCase>
{
};

TEST_P(StatusPanels, NameTheOperatorAndTheKind)
{
    addUser("张三", GetParam().flags);
    openAs("张三");
    EXPECT_EQ(main->panel(1)->text(), QStringLiteral("Quorvane"));
    EXPECT_EQ(main->panel(3)->text(), QStringLiteral("当前操作员：    张三"));
    EXPECT_EQ(main->panel(4)->text(), QStringLiteral("状态：   ") + QString::fromUtf8(GetParam().shown));
    // The time changes with the run, so only its form is checked: hours and minutes, such as
    // 09:05.
    EXPECT_TRUE(QTime::fromString(main->panel(2)->text(), QStringLiteral("HH:mm")).isValid());
}

// The super case has the read-only flag as well and still counts as 超级管理员, so admin is decided
// first. An operator with neither flag is ordinary, whatever rights he has.
INSTANTIATE_TEST_SUITE_P(Kinds, StatusPanels,
                         ::testing::Values(PanelCase{"super", {y, y, {}, {}, {}, {}}, "超级管理员"},
                                           PanelCase{"read_only", {{}, y, {}, {}, {}, {}}, "只读管理员"},
                                           PanelCase{"ordinary", {{}, {}, {}, {}, y, {}}, "普通管理员"}),
                         [](const auto &param) { return std::string(param.param.kind); });

class RecordsClosing : public ui::Screen
{
public:
    // Static because the screen itself is gone when the test looks at the count. It therefore
    // keeps its value between tests and is set to 0 before use.
    inline static int closed = 0;

protected:
    void closing() override { ++closed; }
};

TEST_F(MainWindowTest, ReloginClosesEveryChildAndShowsAFreshLogin)
{
    addUser("zhang", {y, {}, {}, {}, {}, {}});
    openAs("zhang");
    RecordsClosing::closed = 0;
    ASSERT_NE(ui::ScreenRegistry::open<RecordsClosing>(), nullptr);
    // denglu2 has no recorder, so here the main window's own action runs.
    main->choose(QStringLiteral("denglu2"));
    // Lets pending events run before main, a guarded pointer, is expected to have turned null with
    // its window.
    op::settle();
    EXPECT_TRUE(main.isNull());
    EXPECT_EQ(RecordsClosing::closed, 1);
    EXPECT_EQ(ui::ScreenRegistry::find<RecordsClosing>(), nullptr);
    Frmdenlu *login = nullptr;
    // Takes only a visible login window, as a hidden one may still be among the top-level widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<Frmdenlu *>(w); l && l->isVisible())
            login = l;
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->Text1->text().isEmpty());
    EXPECT_TRUE(login->Text2->text().isEmpty());
}

// The test screen (800 × 600) has less room than the window's size, as a 1366 × 768 desktop has less
// than it with its title bar: the window, its status bar included, stays inside the available area.
TEST_F(MainWindowTest, WindowFitsTheAvailableAreaOfItsScreenWithItsStatusBar)
{
    addUser("zhang", {y, {}, {}, {}, {}, {}});
    Module1::curuser = QStringLiteral("zhang");
    // Made directly and not through openMainWindow, so that the test itself calls showOnScreen
    // after measuring the screen.
    main = new MDIForm1;
    const QRect available = main->screen()->availableGeometry();
    // On a wider screen the window would fit without any adjustment, and the checks below would
    // prove nothing.
    ASSERT_LT(available.width(), 1100) << available.width() << "x" << available.height();
    main->showOnScreen();
    op::settle();
    // frameGeometry takes in the title bar and borders, which geometry would leave out.
    EXPECT_TRUE(available.contains(main->frameGeometry()))
        << main->frameGeometry().width() << "x" << main->frameGeometry().height();
    // Mapped to the window's own coordinates, in which rect() below starts at 0, 0.
    const QRect statusBar(main->statusBar()->mapTo(main, QPoint(0, 0)), main->statusBar()->size());
    EXPECT_TRUE(main->rect().contains(statusBar));
    EXPECT_TRUE(main->statusBar()->isVisible());
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts)
{
    addUser("zhang", {y, {}, {}, {}, {}, {}});
    openAs("zhang");
    const QList<QMenu *> menus =
        main->menuBar()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    QStringList captions;
    // The & only marks the access key, so it is taken out before comparing; the letter in brackets
    // stays.
    for (QAction *action : main->menuBar()->actions())
        captions << QString(action->text()).remove(QLatin1Char('&'));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("系统管理 (O)"), QStringLiteral("班级管理(P)"),
                                     QStringLiteral("学籍管理(T)"), QStringLiteral("学生交费管理(M)"),
                                     QStringLiteral("课程管理(R)"), QStringLiteral("成绩管理(F)")}));
    // Actions are found by their object name, the same name that choose takes.
    auto *find = main->findChild<QAction *>(QStringLiteral("xuefeifind"));
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->text(), QStringLiteral("学费设置查询 "));
    EXPECT_EQ(find->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_EQ(main->findChild<QAction *>(QStringLiteral("denglu2"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+F1")));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quorvane"));
}

struct AccessKeyCase
{
    Qt::Key key;
    // The menu's object name, used both to find it and to name the test.
    const char *menu;

    friend void PrintTo(const AccessKeyCase &c, std::ostream *os) { *os << c.menu; }
};

class AccessKeys : public MainWindowTest, public testing::WithParamInterface<AccessKeyCase>
{
};

// "系统管理 (O)": Alt with the letter in the brackets opens the menu.
TEST_P(AccessKeys, TheBracketedLetterOpensItsMenu)
{
    addUser("zhang", {y, {}, {}, {}, {}, {}});
    openAs("zhang");
    auto *menu = main->findChild<QMenu *>(QString::fromLatin1(GetParam().menu));
    ASSERT_NE(menu, nullptr);
    // The key goes to the window, not to the menu, so the caption's access key has to bring the
    // menu up.
    QTest::keyClick(main, GetParam().key, Qt::AltModifier);
    EXPECT_TRUE(menu->isVisible());
}

// The letters repeat those in the captions checked above: a caption with a new letter needs a
// change in both places.
INSTANTIATE_TEST_SUITE_P(
    Menus, AccessKeys,
    testing::Values(AccessKeyCase{Qt::Key_O, "xitong"}, AccessKeyCase{Qt::Key_P, "class"},
                    AccessKeyCase{Qt::Key_T, "dangan"}, AccessKeyCase{Qt::Key_M, "jiaofei"},
                    AccessKeyCase{Qt::Key_R, "kechengguanli"}, AccessKeyCase{Qt::Key_F, "cjguanli"}),
    [](const testing::TestParamInfo<AccessKeyCase> &c) { return std::string(c.param.menu); });

using Rule = MDIForm1::Rule;
using Tree = std::vector<MDIForm1::Menu>;

struct MalformedCase
{
    const char *name;
    // Holds a single fault, since the test asks for exactly one problem.
    Tree tree;
    // The row the refusal names.
    const char *row;

    friend void PrintTo(const MalformedCase &c, std::ostream *os) { *os << c.name; }
};

// No database or window is needed here, so this fixture stands apart from MainWindowFixture.
class MalformedMenuTree : public ::testing::TestWithParam<MalformedCase>
{
};

// The program's own tree is sound: the window is made over it.
TEST(MenuTree, TheProgramsTreeHasNoProblem)
{
    // Compared with an empty list and not by its size, so a failure prints the problems
    // themselves.
    EXPECT_EQ(MDIForm1::menuProblems(MDIForm1::menuTree()), QStringList());
}

TEST_P(MalformedMenuTree, IsRefusedNamingTheRow)
{
    const QStringList problems = MDIForm1::menuProblems(GetParam().tree);
    // Has to stop the test on failure, as problems[0] does not exist in an empty list.
    ASSERT_EQ(problems.size(), 1) << problems.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(problems[0].startsWith(QString::fromLatin1(GetParam().row))) << problems[0].toStdString();
}

// A command row gives name, caption, shortcut, right and rule; a submenu gives name, caption and
// its rows; a separator has no caption. Where two rows clash the later one is named: a and b both
// ask for Ctrl+A and b is reported, also when it sits in a submenu.
INSTANTIATE_TEST_SUITE_P(
    Rows, MalformedMenuTree,
    ::testing::Values(
        // The row that once turned the commands after it into a submenu.
        MalformedCase{
            "command_without_shortcut",
            {{"m", "菜单", {{"a", "甲", "Ctrl+A", 1, Rule::View}, {"b", "乙", nullptr, 1, Rule::View}}}},
            "b"},
        MalformedCase{
            "shortcut_twice",
            {{"m", "菜单", {{"a", "甲", "Ctrl+A", 1, Rule::View}, {"b", "乙", "Ctrl+A", 1, Rule::View}}}},
            "b"},
        MalformedCase{
            "shortcut_twice_across_a_submenu",
            {{"m",
              "菜单",
              {{"a", "甲", "Ctrl+A", 1, Rule::View}, {"s", "子", {{"b", "乙", "Ctrl+A", 2, Rule::View}}}}}},
            "b"},
        MalformedCase{
            "shortcut_qt_cannot_read", {{"m", "菜单", {{"a", "甲", "Ctrl+Banana", 1, Rule::View}}}}, "a"},
        MalformedCase{"right_outside_1_to_4", {{"m", "菜单", {{"a", "甲", "Ctrl+A", 5, Rule::Change}}}}, "a"},
        MalformedCase{
            "command_without_the_gate", {{"m", "菜单", {{"a", "甲", "Ctrl+A", 1, Rule::None}}}}, "a"},
        MalformedCase{
            "separator_with_a_shortcut",
            {{"m", "菜单", {{"a", "甲", "Ctrl+A", 1, Rule::View}, {"s", nullptr, "Ctrl+B", 0, Rule::None}}}},
            "s"},
        MalformedCase{
            "name_twice",
            {{"m", "菜单", {{"a", "甲", "Ctrl+A", 1, Rule::View}, {"a", "乙", "Ctrl+B", 1, Rule::View}}}},
            "a"}),
    [](const auto &malformed) { return std::string(malformed.param.name); });

} // namespace
