#include "app/program.h"
#include "core/module1.h"
#include "platform/ui/screen.h"
#include "shell/mdiform1.h"
#include "shell/menucommands.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

// One row of the menu bar as the operator meets it, in display order: where it hangs
// ("jiaofei/xuefei/xuefeibrowse"), its caption without the access key's ampersand ("-" for a
// separator, "▸" after a submenu's), its shortcut, and the screen its command shows, by object name.
struct MenuRow
{
    const char *path;
    const char *caption;
    const char *shortcut;
    const char *screen;
};

// What a screen says when it comes up over the empty school of the test, beside coming up.
struct Warning
{
    const char *command;
    const char *text;
    msg::Icon icon;
};
const Warning warnings[] = {{"add", "请先设置班级部署！", msg::Icon::None},
                            {"cjadd", "请先设置班级课程！", msg::Icon::Warning}};

// The menu tree of the main window, with the system menu's additions (backup, restore, export).
// Without a screen: commands that open a file or print dialog or act on the active window, which
// their own tests drive, 重新登陆 and 退出 (the main window's tests), and 学生交费查询, which opens nothing.
const MenuRow menuBar[] = {
    {"xitong", "系统管理 (O)", "", ""},
    {"xitong/useradd", "添加用户", "Ctrl+A", "frmuser1"},
    {"xitong/beifen", "备份数据库…", "Ctrl+Shift+B", ""},
    {"xitong/huifu", "恢复数据库…", "Ctrl+Shift+R", ""},
    {"xitong/xuexiao", "学校信息…", "Ctrl+Shift+X", "Frmxuexiao"},
    {"xitong/caozuojilu", "操作记录…", "Ctrl+Shift+L", "Frmczjl"},
    {"xitong/denglu2", "重新登陆", "Ctrl+F1", ""},
    {"xitong/daochu", "导出到 Excel…", "Ctrl+Shift+E", ""},
    {"xitong/aa", "-", "", ""},
    {"xitong/exit", "退出", "Ctrl+Z", ""},
    {"class", "班级管理(P)", "", ""},
    {"class/classbrowse", "班级浏览", "Ctrl+C", "Formclass2"},
    {"class/classapp", "添加班级", "Ctrl+D", "Formclass1"},
    {"class/classfind", "班级查询", "Ctrl+E", "Formclass3"},
    {"class/classdaoru", "导入班级…", "Ctrl+Shift+C", "Frmclassdaoru"},
    {"dangan", "学籍管理(T)", "", ""},
    {"dangan/add", "档案添加", "Ctrl+F", "Form1"},
    {"dangan/liulan", "档案浏览", "Ctrl+G", "Form3"},
    {"dangan/claasfind", "档案查询", "Ctrl+H", "Form4"},
    {"dangan/daoru", "导入学生…", "Ctrl+Shift+D", "Frmdaoru"},
    {"dangan/chexiao", "撤销上次导入…", "Ctrl+Shift+U", "Frmchexiao"},
    {"jiaofei", "学生交费管理(M)", "", ""},
    {"jiaofei/xuefei", "基本学费设置▸", "", ""},
    {"jiaofei/xuefei/xuefeibrowse", "学费设置浏览", "Ctrl+J", "Frmxuefei2"},
    {"jiaofei/xuefei/xuefeiadd", "学费设置添加", "Ctrl+K", "frmxuefei1"},
    {"jiaofei/xuefei/xuefeifind", "学费设置查询 ", "Ctrl+L", "Frmxuefei3"},
    {"jiaofei/ee", "-", "", ""},
    {"jiaofei/jiaofeibrowse", "学生交费浏览", "Ctrl+M", "frmjf2"},
    {"jiaofei/jiaofeiadd", "学生交费添加", "Ctrl+N", "Frmjf1"},
    {"jiaofei/jiaofeifind", "学生交费查询", "Ctrl+O", ""},
    {"jiaofei/jiaofeiribao", "收费日报", "Ctrl+Shift+F", "Frmjfribao"},
    {"jiaofei/jiaofeitongji", "交费统计", "Ctrl+Shift+G", "Frmjftongji"},
    {"kechengguanli", "课程管理(R)", "", ""},
    {"kechengguanli/jibenkecheng", "基本课程设置", "Ctrl+P", "frmjiben"},
    {"kechengguanli/qw", "-", "", ""},
    {"kechengguanli/classkecheng", "班级课程设置", "Ctrl+Q", "Frmclasskecheng1"},
    {"cjguanli", "成绩管理(F)", "", ""},
    {"cjguanli/leixing", "考试类型设置", "Ctrl+R", "Frmleixing"},
    {"cjguanli/cjadd", "成绩添加", "Ctrl+S", "frmcj2"},
    {"cjguanli/cjfind", "成绩查询", "Ctrl+U", "Form7"},
    {"cjguanli/cjbrowse", "成绩浏览", "Ctrl+T", "Frmcj1"},
    {"cjguanli/cjdan", "打印班级成绩单…", "Ctrl+Shift+P", ""},
    {"cjguanli/cjtongji", "成绩统计", "Ctrl+Shift+T", "Frmcjtongji"},
};

// The rows of a menu, each with its path under `path`, submenus unfolded after their own row.
void walk(const QMenu *menu, const QString &path, QList<QAction *> &actions, QStringList &rows)
{
    for (QAction *action : menu->actions()) {
        const QString here = path + QLatin1Char('/') + action->objectName();
        if (action->isSeparator()) {
            rows << here + QStringLiteral("|-|");
            continue;
        }
        if (QMenu *submenu = action->menu()) {
            const QString name = submenu->objectName();
            const QString subpath = path + QLatin1Char('/') + name;
            rows << subpath + QLatin1Char('|') + action->text() + QStringLiteral("▸|");
            walk(submenu, subpath, actions, rows);
            continue;
        }
        actions << action;
        rows << here + QLatin1Char('|') + action->text() + QLatin1Char('|') +
                    action->shortcut().toString(QKeySequence::PortableText);
    }
}

class MenuBar : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        insert(QStringLiteral("use"),
               {QStringLiteral("zhang"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
        Module1::curuser = QStringLiteral("zhang");
        openMainWindow();
        for (QAction *top : main->menuBar()->actions()) {
            topActions << top;
            rows << top->menu()->objectName() + QLatin1Char('|') +
                        QString(top->text()).remove(QLatin1Char('&')) + QLatin1Char('|');
            walk(top->menu(), top->menu()->objectName(), commands, rows);
        }
    }

    QList<QAction *> topActions;
    QList<QAction *> commands;
    QStringList rows;
};

TEST_F(MenuBar, ShowsTheTreeWithItsCaptionsShortcutsNestingAndSeparators)
{
    QStringList expected;
    for (const MenuRow &row : menuBar)
        expected << QString::fromUtf8(row.path) + QLatin1Char('|') + QString::fromUtf8(row.caption) +
                        QLatin1Char('|') + QString::fromUtf8(row.shortcut);
    EXPECT_EQ(rows, expected);
}

// "系统管理 (O)": the letter in the brackets, and nothing else, is the menu's access key.
TEST_F(MenuBar, EachMenuHasTheBracketedLetterAsAccessKey)
{
    ASSERT_FALSE(topActions.isEmpty());
    for (QAction *top : topActions) {
        const QString text = top->text();
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        ASSERT_GE(open, 0) << text.toStdString();
        const QChar letter = QString(text.mid(open)).remove(QLatin1Char('&')).at(1);
        EXPECT_EQ(QKeySequence::mnemonic(text), QKeySequence(QStringLiteral("Alt+") + letter))
            << text.toStdString();
        EXPECT_EQ(text.count(QLatin1Char('&')), 1) << text.toStdString();
    }
}

TEST_F(MenuBar, NoTwoCommandsShareAShortcut)
{
    QSet<QString> seen;
    for (const QAction *command : commands) {
        const QString keys = command->shortcut().toString(QKeySequence::PortableText);
        EXPECT_FALSE(keys.isEmpty()) << command->objectName().toStdString();
        EXPECT_FALSE(seen.contains(keys)) << keys.toStdString();
        seen.insert(keys);
    }
    EXPECT_EQ(seen.size(), commands.size());
}

// A super user's choice of each command, through the program's own menu commands, brings up its
// screen in front.
TEST_F(MenuBar, EveryCommandReachesItsScreen)
{
    menucommands::clear();
    program::defineCommands();
    for (const MenuRow &row : menuBar) {
        if (!*row.screen)
            continue;
        const QString name = QString::fromUtf8(row.path).section(QLatin1Char('/'), -1);
        QAction *command = main->findChild<QAction *>(name);
        ASSERT_NE(command, nullptr) << row.path;
        ScriptedMessages messages;
        for (const Warning &warning : warnings)
            if (name == QLatin1String(warning.command))
                messages.expect(QString::fromUtf8(warning.text), warning.icon, msg::Buttons::Ok,
                                QStringLiteral("警告"));
        command->trigger();
        op::settle();
        ui::Screen *shown = activeScreen();
        ASSERT_NE(shown, nullptr) << row.path;
        EXPECT_EQ(shown->objectName(), QString::fromUtf8(row.screen)) << row.path;
        EXPECT_TRUE(shown->isVisible()) << row.path;
        // Each screen alone: one that stays on top (the student query) would hide the next.
        shown->closeWindow();
        op::settle();
    }
}

} // namespace
