/*
 * Sets up the shared browser screen for classes: grid layout, toolbar, tree and query window are
 * handed over as descriptions with callbacks. The class name in the selected row is what both
 * modify and delete work from. Modify carries it to the setup window, while delete asks first,
 * goes through the class store and then refreshes tree and grid.
 */
#include "classes/formclass2.h"

#include "classes/classstore.h"
#include "classes/formclass1.h"
#include "classes/formclass3.h"
#include "core/module1.h"
#include "core/schema.h"
#include "platform/msgbox.h"
#include "platform/ui/grid.h"
#include "reports/printing.h"

namespace {

// 班级 stands second here and classNameColumn is 2; moving it means changing that constant too, or
// modify and delete would read another column.
browser::GridPart classGrid()
{
    return {.widthTwips = 11400,
            .heightTwips = 6600,
            .marginTwips = 100,
            .columns = {{"年级", 1300},
                        {"班级", 1200},
                        {"教室", 800},
                        {"年制", 800},
                        {"专业", 800},
                        {"班主任", 800},
                        {"备注", 5000}},
            .right = 2};
}

void openSetupOn(const QString &name)
{
    auto *setup = ui::ScreenRegistry::open<Formclass1>();
    // classload picks its mode from Module1::classmodify: with the flag clear the name is ignored
    // and the boxes come up empty.
    setup->classload(name);
    setup->bringToFront();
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

Formclass2::Formclass2(QWidget *parent) : BrowserScreen(QStringLiteral("浏览班级"), classGrid(), parent)
{
    setObjectName(QStringLiteral("Formclass2"));
    addToolbar({.report = reports::Report::Classes,
                // Modify looks at the selection first, delete at the rights first.
                .checks = {.right = 2,
                           .noRecord = QStringLiteral("你还没有选择记录！"),
                           .modifyFirst = browser::FirstCheck::Record,
                           .deleteFirst = browser::FirstCheck::Right},
                .modifyFlag = &Module1::classmodify,
                .openSetup = [this] { openSetupOn(browser::selectedCell(MSF1, classNameColumn)); },
                .table = schema::table::classes,
                .deleteSelected = [this] { deleteClass(); }});
    addTree({.widthTwips = 2600, .nodeQuery = classes::store::classesOfNode});
    linkQuery({.flag = &Module1::classquery, .open = [] { return ui::ScreenRegistry::open<Formclass3>(); }});
}

void Formclass2::showData()
{
    if (fillFromCurrentQuery()) {
        MSF1->setRow(1);
        return;
    }
    // Without a query window behind it the grid keeps what it showed.
    if (queryOwnsGrid())
        makeWayForQuery();
}

void Formclass2::deleteClass()
{
    // Read before the grid is refilled, since showData puts the selection on row 1.
    const QString name = browser::selectedCell(MSF1, classNameColumn);
    // The tree would otherwise go on offering a class that is gone.
    if (confirmDeletion(name) && classes::store::deleteClass(name))
        classtree();
    // Reached after a cancelled or refused delete as well, so the grid is refilled in either case.
    setCurrentQuery(printstr);
    classshowtitle();
    classshowdata();
}
