/*
 * Runs the main window: a menu bar built from one static table, an area for child windows, and a
 * status bar with the clock and the operator. A menu click travels by name from addRows to choose,
 * which handles logging in again and quitting itself and sends the rest to passGate, where the
 * answer about the operator's right decides whether menucommands::run is reached. The constructor
 * checks the table before building from it and loads the operator's details last. Quitting and
 * logging in again both end in closeEvent, which asks about unsaved entries unless denglu2 has
 * already done so.
 */
#include "shell/mdiform1.h"

#include "core/module1.h"
#include "core/rights.h"
#include "core/school.h"
#include "platform/msgbox.h"
#include "platform/ui/guarded.h"
#include "platform/ui/screen.h"
#include "shell/background.h"
#include "shell/frmdenlu.h"
#include "shell/gridexport.h"
#include "shell/menucommands.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Replaces the base class's painting altogether, so paintBackground has to cover the whole
// rectangle it is given.
class BackgroundArea : public QMdiArea
{
public:
    using QMdiArea::QMdiArea;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // QMdiArea is a scroll area and its paint events belong to the viewport, so the painter
        // must be opened on that and not on this widget.
        QPainter painter(viewport());
        paintBackground(painter, viewport()->rect());
    }
};

// The status bar's own clock: hours and minutes, kept current.
class ClockPanel : public QLabel
{
public:
    // Ticks each second although only minutes are shown, so a new minute appears about a second
    // late at worst. The direct call to showTime fills the label before the first tick, and the
    // timer goes with the label as its child.
    ClockPanel()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &ClockPanel::showTime);
        timer->start(1000);
        showTime();
    }

private:
    void showTime() { setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); }
};

} // namespace

// The single source of the menus, built once and kept for the whole run, so references and the
// pointers from findCommand stay valid. A command row gives name, caption, shortcut, right and
// rule. The name is also what choose and menucommands::run receive, so a renamed row must be
// renamed there too. A new row has to satisfy menuProblems or the window will not start.
const std::vector<MDIForm1::Menu> &MDIForm1::menuTree()
{
    // Items with no caption are separators; "xuefei" is a submenu of its three items.
    // The ampersand stands inside the brackets, so the bracketed letter is the access key (Alt+O).
    static const std::vector<Menu> tree = {
        {"xitong",
         "系统管理 (&O)",
         {{"useradd", "添加用户", "Ctrl+A", 1, Rule::Change},
          {"beifen", "备份数据库…", "Ctrl+Shift+B", 1, Rule::Change},
          {"huifu", "恢复数据库…", "Ctrl+Shift+R", 1, Rule::Change},
          {"xuexiao", "学校信息…", "Ctrl+Shift+X", 1, Rule::Change},
          {"caozuojilu", "操作记录…", "Ctrl+Shift+L", 1, Rule::View},
          {"denglu2", "重新登陆", "Ctrl+F1", 0, Rule::None},
          {"daochu", "导出到 Excel…", "Ctrl+Shift+E", activeWindowRight, Rule::View},
          {"aa", nullptr, nullptr, 0, Rule::None},
          {"exit", "退出", "Ctrl+Z", 0, Rule::None}}},
        {"class",
         "班级管理(&P)",
         {{"classbrowse", "班级浏览", "Ctrl+C", 2, Rule::View},
          {"classapp", "添加班级", "Ctrl+D", 2, Rule::Change},
          {"classfind", "班级查询", "Ctrl+E", 2, Rule::View},
          {"classdaoru", "导入班级…", "Ctrl+Shift+C", 2, Rule::Change}}},
        {"dangan",
         "学籍管理(&T)",
         {{"add", "档案添加", "Ctrl+F", 2, Rule::Change},
          {"liulan", "档案浏览", "Ctrl+G", 2, Rule::View},
          {"claasfind", "档案查询", "Ctrl+H", 2, Rule::View},
          {"daoru", "导入学生…", "Ctrl+Shift+D", 2, Rule::Change},
          {"chexiao", "撤销上次导入…", "Ctrl+Shift+U", 2, Rule::Change}}},
        {"jiaofei",
         "学生交费管理(&M)",
         {{"xuefei",
           "基本学费设置",
           {{"xuefeibrowse", "学费设置浏览", "Ctrl+J", 3, Rule::View},
            {"xuefeiadd", "学费设置添加", "Ctrl+K", 3, Rule::Change},
            {"xuefeifind", "学费设置查询 ", "Ctrl+L", 3, Rule::View}}},
          {"ee", nullptr, nullptr, 0, Rule::None},
          {"jiaofeibrowse", "学生交费浏览", "Ctrl+M", 3, Rule::View},
          {"jiaofeiadd", "学生交费添加", "Ctrl+N", 3, Rule::Change},
          {"jiaofeifind", "学生交费查询", "Ctrl+O", 3, Rule::View},
          {"jiaofeiribao", "收费日报", "Ctrl+Shift+F", 3, Rule::View},
          {"jiaofeitongji", "交费统计", "Ctrl+Shift+G", 3, Rule::View}}},
        {"kechengguanli",
         "课程管理(&R)",
         {{"jibenkecheng", "基本课程设置", "Ctrl+P", 4, Rule::View},
          {"qw", nullptr, nullptr, 0, Rule::None},
          {"classkecheng", "班级课程设置", "Ctrl+Q", 4, Rule::View}}},
        {"cjguanli",
         "成绩管理(&F)",
         {{"leixing", "考试类型设置", "Ctrl+R", 4, Rule::View},
          {"cjadd", "成绩添加", "Ctrl+S", 4, Rule::Change},
          {"cjfind", "成绩查询", "Ctrl+U", 4, Rule::View},
          {"cjbrowse", "成绩浏览", "Ctrl+T", 4, Rule::View},
          {"cjdan", "打印班级成绩单…", "Ctrl+Shift+P", 4, Rule::View},
          {"cjtongji", "成绩统计", "Ctrl+Shift+T", 4, Rule::View}}},
    };
    return tree;
}

namespace {

// The commands the main window runs itself, without the rights gate.
bool isOwnCommand(const QString &name)
{
    // Must name the same two commands that choose handles before it looks at the table;
    // menuProblems uses this to insist that they, and no other command, carry Rule::None.
    return name == QLatin1String("denglu2") || name == QLatin1String("exit");
}

const QSize preferredSize(1100, 760);
// A desktop's title bar and borders around the window, at most.
constexpr int frameAllowance = 48;

} // namespace

// Gathers every problem instead of stopping at the first, so one failed start shows all the rows
// to correct. An empty list means the tree can be built.
QStringList MDIForm1::menuProblems(const std::vector<Menu> &tree)
{
    QStringList problems;
    QStringList names;
    QStringList shortcuts;
    // Names are compared across all menus, submenus and separators together. choose goes on
    // through the remaining menus after a match, so a name used in two of them would run both
    // commands.
    const auto nameOnce = [&](const QString &name) {
        if (name.isEmpty() || names.contains(name))
            problems << QStringLiteral("%1: no name, or the name of another row").arg(name);
        names << name;
    };
    // A std::function and not a plain lambda, because it calls itself for the rows of a submenu.
    std::function<void(const std::vector<Command> &)> check = [&](const std::vector<Command> &rows) {
        for (const Command &row : rows) {
            const QString name = QString::fromLatin1(row.menu ? row.menu : "");
            nameOnce(name);
            if (!row.caption) {
                if (row.shortcut || !row.submenu.empty() || row.rule != Rule::None)
                    problems << name + QStringLiteral(": a separator has no shortcut, rows or rule");
                continue;
            }
            if (!row.submenu.empty()) {
                if (row.shortcut || row.rule != Rule::None)
                    problems << name + QStringLiteral(": a submenu has no shortcut or rule of its own");
                check(row.submenu);
                continue;
            }
            // A missing shortcut becomes an empty text and is reported by the same test.
            // "Shift+Ctrl+B" would be reported too, since Qt writes it back as "Ctrl+Shift+B".
            const QString shortcut = QString::fromLatin1(row.shortcut ? row.shortcut : "");
            // A shortcut Qt reads otherwise than written would be a different key, or none.
            if (QKeySequence(shortcut).toString(QKeySequence::PortableText) != shortcut || shortcut.isEmpty())
                problems << name + QStringLiteral(": a command needs a shortcut Qt reads as written");
            else if (shortcuts.contains(shortcut))
                problems << name + QStringLiteral(": shortcut %1 is another command's").arg(shortcut);
            shortcuts << shortcut;
            // Both directions are caught: an own command that has a rule, and any other command
            // without one, which choose would silently pass over.
            const bool gated = row.rule != Rule::None;
            if (gated != !isOwnCommand(name))
                problems << name + QStringLiteral(": only 重新登陆 and 退出 pass without the rights gate");
            if (gated && row.right != activeWindowRight && (row.right < 1 || row.right > 4))
                problems << name + QStringLiteral(": the right asked is 1 to 4");
        }
    };
    for (const Menu &menu : tree) {
        nameOnce(QString::fromLatin1(menu.name ? menu.name : ""));
        if (!menu.caption || menu.commands.empty())
            problems << QString::fromLatin1(menu.name ? menu.name : "") +
                            QStringLiteral(": a menu has a caption and rows");
        check(menu.commands);
    }
    return problems;
}

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent), area_(new BackgroundArea)
{
    // A malformed row would build a menu bar that looks right and is not (a command turned into a
    // submenu, a shortcut that two commands share): no window rather than that one.
    if (const QStringList problems = menuProblems(menuTree()); !problems.isEmpty())
        qFatal("malformed menu tree: %s", qUtf8Printable(problems.join(QStringLiteral("; "))));
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Quorvane"));
    // Closing deletes the window, so it must be created with new, and no pointer to it may be used
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    area_->setObjectName(QStringLiteral("area"));
    setCentralWidget(area_);
    ui::ScreenRegistry::setArea(area_);
    buildMenus();
    buildStatusBar();
    resize(preferredSize);
    // Has to follow buildStatusBar, because it writes into panels 3 and 4.
    load();
}

void MDIForm1::showOnScreen()
{
    // The allowance is added to the height only. At the preferred 1100 by 760, a desktop with 800
    // free lines is too low, as 808 are needed, and the window opens maximized.
    const QRect available = screen()->availableGeometry();
    if (available.width() < width() || available.height() < height() + frameAllowance)
        showMaximized();
    else
        show();
}

void MDIForm1::buildMenus()
{
    for (const Menu &menu : menuTree()) {
        QMenu *top = menuBar()->addMenu(QString::fromUtf8(menu.caption));
        top->setObjectName(QString::fromLatin1(menu.name));
        addRows(top, menu.commands);
    }
}

// Calls itself for a submenu, so the table may nest to any depth. The caption is tested first
// because a separator has neither caption nor shortcut to convert.
void MDIForm1::addRows(QMenu *menu, const std::vector<Command> &rows)
{
    for (const Command &row : rows) {
        const QString name = QString::fromLatin1(row.menu);
        if (!row.caption) {
            menu->addSeparator()->setObjectName(name);
        } else if (!row.submenu.empty()) {
            QMenu *submenu = menu->addMenu(QString::fromUtf8(row.caption));
            submenu->setObjectName(name);
            addRows(submenu, row.submenu);
        } else {
            QAction *action = menu->addAction(QString::fromUtf8(row.caption));
            action->setObjectName(name);
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            // The name is captured by value, as the local is gone long before the click.
            connect(action, &QAction::triggered, this, ui::guarded([this, name] { choose(name); }));
        }
    }
}

// Finds commands only: the name of a separator or of a submenu such as "xuefei" gives null. The
// pointer leads into the rows passed in and lives as long as they do.
const MDIForm1::Command *MDIForm1::findCommand(const std::vector<Command> &rows, const QString &menu)
{
    for (const Command &row : rows) {
        if (!row.submenu.empty()) {
            if (const Command *found = findCommand(row.submenu, menu))
                return found;
        } else if (row.caption && menu == QLatin1String(row.menu)) {
            return &row;
        }
    }
    return nullptr;
}

void MDIForm1::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The order is fixed by panel(): load writes the operator into the third and the kind of
    // operator into the fourth, which also takes the spare width.
    panels_ = {new QLabel(QStringLiteral("Quorvane")), new ClockPanel, new QLabel, new QLabel};
    for (size_t i = 0; i < panels_.size(); ++i) {
        panels_[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        panels_[i]->setContentsMargins(6, 0, 6, 0);
        bar->addWidget(panels_[i], i == 3 ? 1 : 0);
    }
}

QLabel *MDIForm1::panel(int n) const
{
    // Counts from 1, like the object names: panel(3) is panels_[2], named "panel3".
    return panels_.at(size_t(n - 1));
}

void MDIForm1::load()
{
    // Every report of the session prints the name read now; another desk's change shows at the next login.
    school::load();
    panel(3)->setText(QStringLiteral("当前操作员：    ") + Module1::curuser);
    // The answer for right 1 alone decides the text shown, and anything other than "admin" or
    // "readonly" reads as an ordinary administrator. This is display only; passGate asks afresh
    // for each command.
    const QString kind = Module1::getright(1);
    const QString kindText = kind == QLatin1String("admin")      ? QStringLiteral("超级管理员")
                             : kind == QLatin1String("readonly") ? QStringLiteral("只读管理员")
                                                                 : QStringLiteral("普通管理员");
    panel(4)->setText(QStringLiteral("状态：   ") + kindText);
}

// The two own commands return before the table is searched. A name that matches no command, or one
// with Rule::None, does nothing.
void MDIForm1::choose(const QString &menu)
{
    if (menu == QLatin1String("denglu2")) {
        denglu2();
        return;
    }
    if (menu == QLatin1String("exit")) {
        close();
        return;
    }
    for (const Menu &top : menuTree())
        if (const Command *command = findCommand(top.commands, menu); command && command->rule != Rule::None)
            passGate(*command);
}

void MDIForm1::passGate(const Command &command)
{
    // The export command has no right of its own: it takes the right of the active grid, so
    // exporting needs the same right as that grid. With no active grid the operator is told so
    // before any right is asked.
    int right = command.right;
    if (right == activeWindowRight) {
        const auto active = gridexport::activeGrid();
        if (!active) {
            gridexport::tellNothingToExport();
            return;
        }
        right = active->right;
    }
    // Left in the shared Module1::curright, so the value outlasts this call and is replaced at the
    // next gated command.
    Module1::curright = Module1::getright(right);
    const QString &answer = Module1::curright;
    // "nothing" ends the command without a message; every other answer that does not pass is told
    // to the operator below.
    if (answer == QLatin1String("nothing"))
        return;
    // "admin" and "true" pass for both rules, "readonly" only for viewing: a read-only operator
    // can open "caozuojilu" but is refused "useradd".
    const bool proceeds = answer == QLatin1String("admin") || answer == QLatin1String("true") ||
                          (command.rule == Rule::View && answer == QLatin1String("readonly"));
    if (!proceeds) {
        rights::tellNoRight();
        return;
    }
    menucommands::run(QString::fromLatin1(command.menu));
}

void MDIForm1::denglu2()
{
    if (!mayClose())
        return;
    // Set before close() so that closeEvent does not repeat the question just answered. The login
    // window is shown first because Qt by default ends the application when its last visible
    // window closes.
    leaving_ = true;
    (new Frmdenlu)->show();
    close();
}

// Ctrl+Z quits, and an operator used to undoing with it presses it in the middle of an entry: what a
// child window holds unsaved goes only when the operator says so.
bool MDIForm1::mayClose() const
{
    // A child whose widget is not a ui::Screen casts to null and counts as holding nothing
    // unsaved.
    const QList<QMdiSubWindow *> windows = area_->subWindowList();
    const bool unsaved = std::any_of(windows.begin(), windows.end(), [](const QMdiSubWindow *window) {
        const auto *screen = qobject_cast<const ui::Screen *>(window->widget());
        return screen && screen->holdsTypedEntries();
    });
    // The question appears only when something is unsaved. Cancel is the default button, so a
    // hasty Enter keeps the window open.
    return !unsaved ||
           msg::msgbox(QStringLiteral("还有未保存的内容，确定要退出吗？"), msg::Icon::Warning,
                       msg::Buttons::OkCancelDefaultCancel, QStringLiteral("警告")) == msg::Answer::Ok;
}

// The question comes before any child is closed, so an operator who cancels finds every child
// window still open. Once accepted, the close also deletes this window.
void MDIForm1::closeEvent(QCloseEvent *event)
{
    if (!leaving_ && !mayClose()) {
        event->ignore();
        return;
    }
    // Every child window closes first, with its own closing steps.
    area_->closeAllSubWindows();
    event->accept();
}
