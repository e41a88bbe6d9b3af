#include "classes/formclass2.h"

#include "classes/formclass1.h"
#include "classes/formclass3.h"
#include "core/module1.h"
#include "core/rights.h"
#include "platform/db/transaction.h"
#include "platform/msgbox.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtoolbar.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/twips.h"
#include "reports/printing.h"
#include "shell/browser.h"

namespace {

const std::vector<browser::GridColumn> classColumns = {
    {"年级", 1300}, {"班级", 1200},  {"教室", 800},  {"年制", 800},
    {"专业", 800},  {"班主任", 800}, {"备注", 5000},
};
constexpr int marginTwips = 100;

// A class goes with everything of its students: their payments and scores first, while the students
// still lead to them, then the students, then the class itself. All of it or nothing.
bool deleteWithStudents(const QString &name)
{
    db::Transaction transaction;
    const QString ofItsStudents = QStringLiteral(" where 学号 in (select 学号 from xj where 班级 = ?)");
    Module1::runsql(db::Query(QStringLiteral("delete from jf") + ofItsStudents, {name}));
    Module1::runsql(db::Query(QStringLiteral("delete from cj") + ofItsStudents, {name}));
    Module1::runsql(db::Query(QStringLiteral("delete from xj where 班级 = ?"), {name}));
    Module1::runsql(db::Query(QStringLiteral("delete from class where 班级 = ?"), {name}));
    return transaction.commit();
}

bool confirmDeletion(const QString &name)
{
    const QString question = QStringLiteral("确定要删除班级为 ") + name + QStringLiteral(" 的记录吗？") +
                             QStringLiteral("\r\n") +
                             QStringLiteral("继续会导致该班级在成绩和学费记录的数据丢失，继续吗？");
    return msg::msgbox(question, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告")) ==
           msg::Answer::Ok;
}

} // namespace

Formclass2::Formclass2(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Formclass2"));
    setWindowTitle(QStringLiteral("浏览班级"));
    const browser::Controls controls =
        browser::layOut(this, ui::twipsToPixels(2600, this), ui::twipsToPixels(11400, this),
                        ui::twipsToPixels(6600, this, Qt::Vertical));
    Toolbar1 = controls.toolbar;
    TreeView1 = controls.tree;
    MSF1 = controls.grid;

    connect(TreeView1, &ui::KeyedTree::treeDoubleClicked, this, &Formclass2::TreeView1_DblClick);
    connect(Toolbar1, &ui::KeyedToolbar::buttonClicked, this, &Formclass2::Toolbar1_ButtonClick);
    connect(Toolbar1, &ui::KeyedToolbar::menuEntryClicked, this, &Formclass2::Toolbar1_ButtonMenuClick);
}

void Formclass2::classshowtitle()
{
    browser::layoutGrid(MSF1, marginTwips, classColumns);
}

void Formclass2::classshowdata()
{
    auto classes = Module1::runsql(Module1::cursql);
    if (classes && !classes->isEmpty()) {
        browser::fillGrid(MSF1, *classes);
        browser::widenColumnsToText(MSF1);
        MSF1->setRow(1);
        return;
    }
    // Without a query window behind it the grid keeps what it showed.
    if (Module1::classquery) {
        hideWindow();
        ui::ScreenRegistry::open<Formclass3>()->tellNothingFound();
    }
}

void Formclass2::classtree()
{
    browser::gradetree(TreeView1);
}

void Formclass2::activated()
{
    if (Module1::classquery) {
        ui::ScreenRegistry::open<Formclass3>()->bringToFront();
        return;
    }
    // The setup window opened from here has closed: what the grid showed may have changed under it.
    // A browser that shows nothing yet did not open it (the flag is an earlier browser's) and needs
    // its tree.
    if (Module1::classmodify && !printstr.text.isEmpty()) {
        showPrintstrAgain();
        Module1::classmodify = false;
        return;
    }
    Module1::classmodify = false;
    classtree();
}

void Formclass2::showPrintstrAgain()
{
    // cursql may name another browser's query by now; the grid's own is printstr.
    Module1::cursql = printstr;
    classshowdata();
}

void Formclass2::TreeView1_DblClick()
{
    if (!TreeView1->hasSelection()) {
        MSF1->clear();
        return;
    }
    const QString node = TreeView1->selectedText();
    Module1::cursql = db::Query(
        QStringLiteral("select * from class where 年级 = ? or 班级 = ? order by 年级, 班级"), {node, node});
    printstr = Module1::cursql;
    setWindowTitle(QStringLiteral("浏览班级"));
    classshowtitle();
    classshowdata();
}

void Formclass2::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("find"))
        ui::ScreenRegistry::open<Formclass3>();
    else if (key == QLatin1String("modi"))
        modifyClass();
    else if (key == QLatin1String("del"))
        deleteClass();
}

void Formclass2::Toolbar1_ButtonMenuClick(const QString &key)
{
    if (key == QLatin1String("dang"))
        reports::printCurrent(reports::Report::Classes, printstr);
    else if (key == QLatin1String("all"))
        reports::printAll(reports::Report::Classes);
}

void Formclass2::modifyClass()
{
    if (!browser::rowSelected(MSF1) || !rights::mayChange(2, rights::Change::Modify))
        return;
    Module1::classmodify = true;
    auto *setup = ui::ScreenRegistry::open<Formclass1>();
    setup->classload();
    setup->bringToFront();
}

void Formclass2::deleteClass()
{
    if (!rights::mayChange(2, rights::Change::Delete) || !browser::rowSelected(MSF1))
        return;
    const QString name = browser::selectedCell(MSF1, classNameColumn);
    // The tree would otherwise go on offering a class that is gone.
    if (confirmDeletion(name) && deleteWithStudents(name))
        classtree();
    Module1::cursql = printstr;
    classshowtitle();
    classshowdata();
}
