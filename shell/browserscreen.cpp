/*
 * Assembles a browser window from its grid and whichever optional parts a subclass adds, and turns
 * their clicks into queries, prints and changes. Rows take one path: showQuery() stores the query
 * as both the current query and printstr, lays out the header and calls the subclass's showData(),
 * which fills from the current query. printstr is what a reload goes back to after a change, even
 * if the current query was altered meanwhile. The handlers read the stored parts through their
 * optionals, so a part must be added before anything that uses it can run.
 */
#include "shell/browserscreen.h"

#include "core/module1.h"
#include "platform/msgbox.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/keyedtoolbar.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"
#include "reports/printing.h"
#include "shell/gridexport.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

ui::KeyedToolbar *browserToolbar(QWidget *parent, const browser::ToolbarPart &part)
{
    QList<ui::MenuEntry> prints{{QStringLiteral("dang"), QStringLiteral("打印当前记录")},
                                {QStringLiteral("all"), QStringLiteral("打印全部记录")}};
    // Keys share one space with "dang" and "all": Toolbar1_ButtonMenuClick() runs a matching entry
    // in addition to the built-in report, not instead of it.
    for (const browser::PrintEntry &entry : part.morePrints)
        prints.append({entry.key, entry.caption});
    auto *bar = new ui::KeyedToolbar(parent);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->addButton(QStringLiteral("find"), QStringLiteral("查找"), ui::findIcon());
    bar->addButton(QStringLiteral("modi"), QStringLiteral("修改"), ui::modifyIcon());
    bar->addButton(QStringLiteral("del"), QStringLiteral("删除"), ui::deleteIcon());
    bar->addMenuButton(QStringLiteral("print"), QStringLiteral("打印"), ui::printIcon(), prints);
    for (const browser::ToolButton &button : part.moreButtons)
        bar->addButton(button.key, button.caption, button.icon);
    return bar;
}

// Image 1 (key "class") for grade nodes, image 2 (key "cla2") for class nodes.
ui::KeyedTree *gradeTree(int width)
{
    auto *tree = new ui::KeyedTree;
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setFixedWidth(width);
    tree->setImages(
        {{QStringLiteral("class"), ui::folderIcon()}, {QStringLiteral("cla2"), ui::documentIcon()}});
    return tree;
}

bool recordSelected(const ui::Grid *grid, const QString &noRecord)
{
    if (!browser::selectedCell(grid, 1).isEmpty())
        return true;
    msg::msgbox(noRecord, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
    return false;
}

} // namespace

// The body reads grid_, never the parameter, which has already been moved from.
BrowserScreen::BrowserScreen(const QString &caption, browser::GridPart grid, QWidget *parent)
    : ui::Screen(parent), MSF1(new ui::Grid), caption_(caption), grid_(std::move(grid)),
      layout_(new QVBoxLayout(this)), body_(new QHBoxLayout)
{
    setWindowTitle(caption_);
    MSF1->setObjectName(QStringLiteral("MSF1"));
    MSF1->setFixedSize(ui::twipsToPixels(grid_.widthTwips, this),
                       ui::twipsToPixels(grid_.heightTwips, this, Qt::Vertical));
    // The hint exists only inside a frame: with an empty frameCaption it is not shown.
    if (grid_.frameCaption.isEmpty()) {
        body_->addWidget(MSF1);
    } else {
        auto *frame = new QGroupBox(grid_.frameCaption);
        auto *inFrame = new QVBoxLayout(frame);
        if (!grid_.hint.isEmpty()) {
            auto *hint = new QLabel(grid_.hint);
            hint->setObjectName(QStringLiteral("Label1"));
            hint->setFont(ui::font(QStringLiteral("宋体"), 10.5));
            inFrame->addWidget(hint);
        }
        inFrame->addWidget(MSF1);
        body_->addWidget(frame);
    }
    layout_->addLayout(body_);
    gridexport::attach(MSF1, grid_.right);
}

void BrowserScreen::addPanel(QWidget *panel)
{
    // Inserting at the body's own index pushes the body down, so panels stack in the order they
    // are added. With the toolbar at 0 and the body at 1, the first panel takes 1 and the second
    // takes 2, just above the grid.
    layout_->insertWidget(layout_->indexOf(body_), panel);
}

void BrowserScreen::addTree(browser::TreePart tree)
{
    tree_ = std::move(tree);
    TreeView1 = gradeTree(ui::twipsToPixels(tree_->widthTwips, this));
    auto *frame = new QGroupBox(tree_->frameCaption);
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(TreeView1);
    body_->insertWidget(0, frame);
    connect(TreeView1, &ui::KeyedTree::treeDoubleClicked, this,
            ui::guarded(this, &BrowserScreen::showSelectedNode));
}

void BrowserScreen::addToolbar(browser::ToolbarPart toolbar)
{
    toolbar_ = std::move(toolbar);
    Toolbar1 = browserToolbar(this, *toolbar_);
    layout_->insertWidget(0, Toolbar1);
    connect(Toolbar1, &ui::KeyedToolbar::buttonClicked, this,
            ui::guarded(this, &BrowserScreen::Toolbar1_ButtonClick));
    connect(Toolbar1, &ui::KeyedToolbar::menuEntryClicked, this,
            ui::guarded(this, &BrowserScreen::Toolbar1_ButtonMenuClick));
}

void BrowserScreen::linkQuery(browser::QueryLink query)
{
    query_ = std::move(query);
}

void BrowserScreen::showQuery(const db::Query &query, const QString &caption)
{
    // The query is set before showData(), which fills from it. showTitle() has to come between
    // them: browser::fillGrid() leaves the grid untouched when there are no rows, so the previous
    // rows would otherwise stay under the new caption.
    setCurrentQuery(query);
    printstr = query;
    setWindowTitle(caption);
    showTitle();
    showData();
}

void BrowserScreen::showTitle()
{
    browser::layoutGrid(MSF1, grid_.marginTwips, grid_.columns, grid_.headerAlignment);
}

void BrowserScreen::setCurrentQuery(const db::Query &query)
{
    currentQuery_ = query;
    Module1::cursql = query;
}

int BrowserScreen::fillFromCurrentQuery(int emptyRowsBelow, const QList<int> &dateFields)
{
    const int written = browser::fillGrid(MSF1, currentQuery_, emptyRowsBelow, dateFields);
    if (written > 0)
        widenToText();
    return written;
}

void BrowserScreen::widenToText()
{
    browser::widenGridToText(this, MSF1);
}

void BrowserScreen::rebuildTree()
{
    browser::gradetree(TreeView1);
    browser::widenTreeToText(TreeView1, ui::twipsToPixels(tree_->widthTwips, this));
    widenToHold(TreeView1);
}

void BrowserScreen::showSelectedNode()
{
    // Only the grid is emptied. printstr and the current query keep their values, so a later
    // showAgain() lists those rows again.
    if (!TreeView1->hasSelection()) {
        MSF1->clear();
        return;
    }
    // nodeChosen takes precedence, and nodeQuery is then not called. The other branch also puts
    // the browser's own caption back after a query window has set another.
    if (tree_->nodeChosen)
        tree_->nodeChosen(TreeView1->selectedText());
    else
        showQuery(tree_->nodeQuery(TreeView1->selectedText()), caption_);
}

bool BrowserScreen::queryOwnsGrid() const
{
    return query_ && *query_->flag;
}

void BrowserScreen::makeWayForQuery()
{
    hideWindow();
    query_->open()->tellNothingFound();
}

void BrowserScreen::activated()
{
    // While the query window owns the grid, the second step is not reached, so a set modify flag
    // stays set until a later activation.
    if (keepQueryInFront() || showAgainAfterSetup())
        return;
    if (TreeView1)
        rebuildTree();
}

bool BrowserScreen::keepQueryInFront()
{
    if (!queryOwnsGrid())
        return false;
    query_->open()->bringToFront();
    return true;
}

bool BrowserScreen::showAgainAfterSetup()
{
    if (!toolbar_)
        return false;
    bool &modify = *toolbar_->modifyFlag;
    // The setup window opened from here has closed: what the grid showed may have changed under it.
    // A browser that shows nothing yet did not open it (the flag is an earlier browser's) and needs
    // its tree.
    const bool openedHere = modify && !printstr.text.isEmpty();
    if (openedHere)
        showAgain();
    // This clears the shared flag itself, through the reference. Left set, it would make each
    // later activation reload the rows and return before the tree is rebuilt.
    modify = false;
    return openedHere;
}

void BrowserScreen::rowsSaved(const QString &table)
{
    // The comparison is exact and case-sensitive, so the toolbar's table must be spelled as it is
    // announced.
    if (toolbar_ && table == toolbar_->table)
        showAgain();
}

void BrowserScreen::showAgain()
{
    if (printstr.text.isEmpty() || !isVisible())
        return;
    // The grid's own rows, whatever the browser's choices were meanwhile.
    setCurrentQuery(printstr);
    // showTitle() is not run first, so if the reload finds no rows, fillGrid() leaves the old ones
    // standing; dealing with that case falls to showData().
    showData();
}

void BrowserScreen::Toolbar1_ButtonClick(const QString &key)
{
    // Needs linkQuery() to have been called, since query_ is used without a check.
    if (key == QLatin1String("find"))
        query_->open();
    else if (key == QLatin1String("modi"))
        modifyRecord();
    else if (key == QLatin1String("del"))
        deleteRecord();
    for (const browser::ToolButton &button : toolbar_->moreButtons)
        if (key == button.key)
            button.act();
}

void BrowserScreen::Toolbar1_ButtonMenuClick(const QString &key)
{
    if (key == QLatin1String("dang"))
        reports::printCurrent(toolbar_->report, printstr);
    else if (key == QLatin1String("all"))
        reports::printAll(toolbar_->report);
    // No record check comes first: on an empty row the entry's print receives an empty string.
    for (const browser::PrintEntry &entry : toolbar_->morePrints)
        if (key == entry.key)
            entry.print(browser::selectedCell(MSF1, 1).trimmed());
}

bool BrowserScreen::mayChange(rights::Change change) const
{
    const browser::ChangeChecks &checks = toolbar_->checks;
    const auto record = [&] { return recordSelected(MSF1, checks.noRecord); };
    const auto right = [&] { return rights::mayChange(checks.right, change); };
    const browser::FirstCheck first =
        change == rights::Change::Modify ? checks.modifyFirst : checks.deleteFirst;
    // Both checks are lambdas, so && runs the second only if the first passes. With the right
    // checked first and lacking, the warning about an empty row does not appear.
    return first == browser::FirstCheck::Record ? record() && right() : right() && record();
}

void BrowserScreen::modifyRecord()
{
    if (!mayChange(rights::Change::Modify))
        return;
    *toolbar_->modifyFlag = true;
    // The flag is already set at this point, so the activation that follows the setup window finds
    // it. A refused change returns earlier and leaves the flag alone.
    toolbar_->openSetup();
}

void BrowserScreen::deleteRecord()
{
    // The grid is not refilled here; that is left to deleteSelected or to a rowsSaved()
    // announcement.
    if (mayChange(rights::Change::Delete))
        toolbar_->deleteSelected();
}
