#pragma once

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <vector>

class QLabel;
class QMenu;
class QMdiArea;

// The program's frame: its menus open every working screen as a child window, each behind the
// rights gate; its status bar names the operator.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIForm1(QWidget *parent = nullptr);

    // Shows the window at its size where the screen it opens on has room for it with its title bar
    // and borders, and maximized into the screen's available area (less the panel) where it has not,
    // as on a 1366 × 768 desktop.
    void showOnScreen();

    QMdiArea *area() const { return area_; }
    // Panel n (1 to 4) of the status bar.
    QLabel *panel(int n) const;

    // Chooses the menu command of that name, as the operator does.
    void choose(const QString &menu);

    // The menu tree: a row of a menu is a command, a separator (no caption) or a submenu (a caption
    // and rows of its own).
    enum class Rule { None, Change, View };
    // A command on the active window (the export of its grid) asks the right that window is opened with.
    static constexpr int activeWindowRight = -1;
    struct Command
    {
        // A command (the right 1 to 4 it asks, or activeWindowRight), or a separator without a caption.
        Command(const char *name, const char *text, const char *keys, int asked, Rule gate)
            : menu(name), caption(text), shortcut(keys), right(asked), rule(gate)
        {
        }
        Command(const char *name, const char *text, std::vector<Command> rows)
            : menu(name), caption(text), submenu(std::move(rows))
        {
        }

        const char *menu;
        const char *caption;
        const char *shortcut = nullptr;
        int right = 0;
        Rule rule = Rule::None;
        std::vector<Command> submenu;
    };
    struct Menu
    {
        const char *name;
        const char *caption;
        std::vector<Command> commands;
    };

    static const std::vector<Menu> &menuTree();
    // What is wrong with a tree, one text per malformed row; empty for a sound tree. The window
    // refuses to be made over a malformed one.
    static QStringList menuProblems(const std::vector<Menu> &tree);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static const Command *findCommand(const std::vector<Command> &rows, const QString &menu);
    void buildMenus();
    void addRows(QMenu *menu, const std::vector<Command> &rows);
    void buildStatusBar();
    void load();
    void passGate(const Command &command);
    void denglu2();
    // True when no child window holds the operator's unsaved entries, or the operator lets them go.
    bool mayClose() const;

    QMdiArea *area_;
    std::array<QLabel *, 4> panels_{};
    // The operator has agreed to close; the close itself asks nothing more.
    bool leaving_ = false;
};
