#pragma once

#include "core/rights.h"
#include "platform/db/query.h"
#include "platform/ui/screen.h"
#include "shell/browser.h"
#include "shell/queryscreen.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;

namespace reports {
enum class Report;
} // namespace reports

namespace ui {
class Grid;
class KeyedToolbar;
class KeyedTree;
} // namespace ui

namespace browser {

// The grid every browser shows on the right, and the header procedure that lays it out.
struct GridPart
{
    int widthTwips;
    int heightTwips;
    // The narrow column 0 before the data columns.
    int marginTwips;
    std::vector<GridColumn> columns;
    Qt::Alignment headerAlignment = Qt::AlignLeft;
    // A browser may set its grid in a frame of its own, under a hint for the operator.
    QString frameCaption = {};
    QString hint = {};
    // The right (1 to 4) the browser's window is opened with; exporting the grid asks it again.
    int right = 0;
};

// The tree of grades and their classes on the left, in its frame.
struct TreePart
{
    int widthTwips;
    // The rows a double-clicked node lists; the node is a grade or a class.
    std::function<db::Query(const QString &node)> nodeQuery;
    QString frameCaption = QStringLiteral("浏览数据");
    // Instead of listing nodeQuery's rows: a browser that fills its grid by steps of its own.
    std::function<void(const QString &node)> nodeChosen = {};
};

// Which check a change runs first: is a record selected, or may the operator change data at all.
enum class FirstCheck { Record, Right };

// The checks before "修改" or "删除" act on the grid's current row. The browsers differ in their
// order and in what they tell the operator about an empty row.
struct ChangeChecks
{
    // The right the operator needs, asked afresh before each change.
    int right;
    // Told (with a warning icon, title "警告") when column 1 of the current row holds only blanks.
    QString noRecord;
    FirstCheck modifyFirst;
    FirstCheck deleteFirst;
};

// A further entry of the "打印" drop-down, after the two reports: a print of the grid's current row
// (a student's transcript), given that row's column-1 text.
struct PrintEntry
{
    QString key;
    QString caption;
    std::function<void(const QString &selected)> print;
};

// A further button of the toolbar, after "打印": a step on the grid's current row (a student's
// history), which looks at the row itself.
struct ToolButton
{
    QString key;
    QString caption;
    QIcon icon;
    std::function<void()> act;
};

// The toolbar across the top: "查找" opens the query window, "修改" and "删除" act on the current row
// after the checks, "打印" prints the report of what the grid shows or of everything.
struct ToolbarPart
{
    reports::Report report;
    ChangeChecks checks;
    // Set by "修改" before the setup window opens; the next activation shows printstr's rows again.
    bool *modifyFlag;
    // Opens the setup window on the current row.
    std::function<void()> openSetup;
    // The table the grid's rows come from: a save to it, announced by the setup window or any other
    // screen (ui::ScreenRegistry::announceSaved), shows them again. Without one, only the activation
    // after a change does.
    QString table = {};
    // The browser's own deletion of the current row, run once the checks let it.
    std::function<void()> deleteSelected;
    std::vector<PrintEntry> morePrints = {};
    std::vector<ToolButton> moreButtons = {};
};

// The query window whose results the browser shows. While the flag is set, that window owns what the
// grid shows: the browser keeps it in front and makes way for it when its rows are gone.
struct QueryLink
{
    bool *flag;
    std::function<QueryScreen *()> open;
};

} // namespace browser

// A browser: a grid of rows, with the parts a screen adds to it (a tree, a toolbar, a query window).
// The browser holds the statement its grid is filled from (its current query): a tree node, a query
// window's hand-over or the browser's own choices set it. The screen names its own steps: how the
// grid is filled from the current query, what a deletion removes.
class BrowserScreen : public ui::Screen
{
    Q_OBJECT
public:
    // nullptr in a browser without that part.
    ui::KeyedToolbar *Toolbar1 = nullptr;
    ui::KeyedTree *TreeView1 = nullptr;
    ui::Grid *MSF1;

    // The query whose rows the grid shows; "打印当前记录" prints it. Empty until the first rows are
    // listed.
    db::Query printstr;

    // Lists the query's rows under this caption: the query becomes the current query and printstr,
    // then the header procedure and the fill run.
    void showQuery(const db::Query &query, const QString &caption);

protected:
    BrowserScreen(const QString &caption, browser::GridPart grid, QWidget *parent);

    // The parts a browser takes, each once, in any order: each goes to its place.
    void addTree(browser::TreePart tree);
    void addToolbar(browser::ToolbarPart toolbar);
    // A browser with a toolbar has a query window: "查找" opens it.
    void linkQuery(browser::QueryLink query);
    // A browser's own controls (choices of what the grid shows), between the toolbar and the grid.
    void addPanel(QWidget *panel);

    // The header procedure: every cell emptied, the columns laid out, the current row 1.
    void showTitle();
    // Fills the grid from the current query: the browser's own step.
    virtual void showData() = 0;
    // The statement showData() fills from from now on. The shared cursql is given it too, as the
    // record of what a browser shows last; no browser reads it back.
    void setCurrentQuery(const db::Query &query);
    const db::Query &currentQuery() const { return currentQuery_; }
    // Writes the current query's rows into the grid and widens the columns to their texts. Returns
    // the number of rows written; without rows the grid stays as it was.
    // The fields at dateFields are shown as dates in the short form.
    int fillFromCurrentQuery(int emptyRowsBelow = 0, const QList<int> &dateFields = {});
    // Widens every column too narrow for its widest text, and the grid (with the window) so that it
    // shows all of them as far as the work area has room: no name or column is cut off.
    void widenToText();
    // The grade tree, read afresh.
    void rebuildTree();
    // The tree double-click: no node selected empties the grid, a node lists its rows.
    void showSelectedNode();

    // A query window's result stands in the grid.
    bool queryOwnsGrid() const;
    // That result has no rows any more: this window hides, the query window tells the operator.
    void makeWayForQuery();

    // The activation steps, for a browser whose activation takes only some of them. Each answers
    // whether it acted.
    // While a query window owns the grid, that window comes to the front instead of this one.
    bool keepQueryInFront();
    // The setup window opened by "修改" has closed: printstr's rows are shown again. The modify flag
    // is cleared either way.
    bool showAgainAfterSetup();
    // printstr's rows read again, after a save that may have changed them. A browser that lists
    // nothing yet, or stands hidden for its query window, stays as it is.
    void showAgain();
    // The query window first, then the rows after a change, else the tree.
    void activated() override;
    // A save to the toolbar's table: printstr's rows are shown again.
    void rowsSaved(const QString &table) override;

private:
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar1_ButtonMenuClick(const QString &key);
    bool mayChange(rights::Change change) const;
    void modifyRecord();
    void deleteRecord();

    const QString caption_;
    const browser::GridPart grid_;
    db::Query currentQuery_;
    std::optional<browser::TreePart> tree_;
    std::optional<browser::ToolbarPart> toolbar_;
    std::optional<browser::QueryLink> query_;
    QBoxLayout *layout_;
    QBoxLayout *body_;
};

namespace browser {

// The hand-over of a query window to its browser: opened through the registry, it lists the rows.
template <class Browser> ShowResult listedIn()
{
    return [](const db::Query &query, const QString &caption) -> ui::Screen * {
        Browser *shown = ui::ScreenRegistry::open<Browser>();
        shown->showQuery(query, caption);
        return shown;
    };
}

} // namespace browser
