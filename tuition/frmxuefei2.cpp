/*
 * Lists the stored tuition settings in a grid and lets the operator narrow, change or delete them.
 * A handler first sets the current query, then has the grid filled from it; the option and list
 * handlers also keep that query in printstr. Change and delete work on the grid's current row,
 * whose first four cells are read back as the setting's key.
 */
#include "tuition/frmxuefei2.h"

#include "core/cohortsemester.h"
#include "core/module1.h"
#include "core/schema.h"
#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "reports/printing.h"
#include "tuition/frmxuefei1.h"
#include "tuition/frmxuefei3.h"
#include "tuition/tuitionstore.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// One index stands for the same key part in these captions, filterColumns and Combo1, so a
// reordering has to touch all three.
const char *const filterCaptions[] = {"年级：", "专业：", "年制：", "学期："};
// The key column each list narrows by.
constexpr KeyColumn filterColumns[] = {KeyColumn::Grade, KeyColumn::Major, KeyColumn::Length,
                                       KeyColumn::Semester};

browser::GridPart settingsGrid()
{
    // selectedSetting reads the key from cells 1 to 4, so the first four columns must stay in this
    // order.
    return {.widthTwips = 11200,
            .heightTwips = 4800,
            .marginTwips = 200,
            .columns = {{"年级", 2000}, {"专业", 2000}, {"年制", 2000}, {"学期", 3000}, {"学费(元)", 1500}},
            .frameCaption = QStringLiteral("浏览数据"),
            .right = 3};
}

void openSetupOn(const CohortSemester &setting)
{
    // Only the key passes from the grid: xuefeiload reads the fee from the store again and locks
    // the key boxes.
    auto *setup = ui::ScreenRegistry::open<frmxuefei1>();
    setup->xuefeiload(setting);
    setup->bringToFront();
}

bool confirmDeletion()
{
    // Any answer but OK counts as a refusal, and nothing is deleted.
    return msg::msgbox(QStringLiteral("确定要删除此记录吗？"), msg::Icon::Warning, msg::Buttons::OkCancel,
                       QStringLiteral("警告")) == msg::Answer::Ok;
}

} // namespace

Frmxuefei2::Frmxuefei2(QWidget *parent)
    : BrowserScreen(QStringLiteral("学费浏览"), settingsGrid(), parent),
      Option1(new QRadioButton(QStringLiteral("显示全部数据"))),
      Option2(new QRadioButton(QStringLiteral("选择条件显示数据")))
{
    setObjectName(QStringLiteral("Frmxuefei2"));
    // The rights before the selection, for modify and delete alike.
    addToolbar({.report = reports::Report::Tuition,
                .checks = {.right = 3,
                           .noRecord = QStringLiteral("已无记录!"),
                           .modifyFirst = browser::FirstCheck::Right,
                           .deleteFirst = browser::FirstCheck::Right},
                .modifyFlag = &Module1::xuefeimodify,
                .openSetup = [this] { openSetupOn(selectedSetting()); },
                .table = schema::table::xuefei,
                .deleteSelected = [this] { deleteSetting(); }});
    linkQuery({.flag = &Module1::xuefeiquery, .open = [] { return ui::ScreenRegistry::open<Frmxuefei3>(); }});
    // Creates the boxes of Combo1, which are null until then; enableFilters and the connections
    // below use them.
    addPanel(filterPanel());

    // Window load: every setting, the lists disabled.
    Option1->setChecked(true);
    setCurrentQuery(tuition::allSettings());
    enableFilters(false);
    printstr = currentQuery();
    xuefeishowdata();

    connect(Option1, &QRadioButton::clicked, this, ui::guarded(this, &Frmxuefei2::Option1_Click));
    // A radio button emits clicked even when it is already checked, so another click here reloads
    // the four lists and returns to their first entries.
    connect(Option2, &QRadioButton::clicked, this, ui::guarded(this, &Frmxuefei2::Option2_Click));
    for (ui::ChoiceBox *box : Combo1)
        connect(box, &ui::ChoiceBox::chosen, this, ui::guarded(this, &Frmxuefei2::Combo1_Click));
}

QWidget *Frmxuefei2::filterPanel()
{
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto *options = new QVBoxLayout;
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    options->addWidget(Option1);
    options->addWidget(Option2);
    row->addLayout(options);
    for (size_t i = 0; i < Combo1.size(); ++i) {
        Combo1[i] = new ui::ChoiceBox(ui::ChoiceBox::Editing::ListOnly);
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        Combo1[i]->setAccessibleName(QString::fromUtf8(filterCaptions[i]));
        Combo1[i]->setMinimumWidth(i == 3 ? 230 : 120);
        ui::styleEntry(Combo1[i], ui::EntryText::Plain);
        auto *frame = new QGroupBox(QString::fromUtf8(filterCaptions[i]));
        (new QVBoxLayout(frame))->addWidget(Combo1[i]);
        // The semester, index 3, takes two of the five stretch shares, the other lists one each.
        row->addWidget(frame, i == 3 ? 2 : 1);
    }
    return panel;
}

void Frmxuefei2::showData()
{
    xuefeishowtitle();
    MSF1->setRows(2);
    // The settings and three empty rows under them.
    if (fillFromCurrentQuery(3)) {
        // The layout stands; only the current row goes back to the first setting.
        MSF1->setRow(1);
        return;
    }
    // Reached only when the fill reports nothing. Unless a query owns the grid, the browser stays
    // in front with no settings listed.
    if (queryOwnsGrid())
        makeWayForQuery();
}

void Frmxuefei2::activated()
{
    showAgainAfterSetup();
}

void Frmxuefei2::Option1_Click()
{
    enableFilters(false);
    setCurrentQuery(tuition::allSettings());
    xuefeishowdata();
    printstr = currentQuery();
}

void Frmxuefei2::Option2_Click()
{
    enableFilters(true);
    {
        // Each list's first entry would list the matches of the lists not yet filled: a moment's
        // grid that nobody sees, but once a tuition query was made an empty one hides the browser
        // and sends the operator to the query window. Only the four entries together count.
        std::array<QSignalBlocker, 4> quiet{QSignalBlocker(Combo1[0]), QSignalBlocker(Combo1[1]),
                                            QSignalBlocker(Combo1[2]), QSignalBlocker(Combo1[3])};
        for (size_t i = 0; i < Combo1.size(); ++i) {
            // Emptied first, since each click on Option2 fills the lists anew and the entries
            // would otherwise pile up.
            Combo1[i]->clear();
            // The values stored, whether or not a class still has them.
            Combo1[i]->addItems(tuition::storedValues(filterColumns[i]));
            Combo1[i]->choose(0);
        }
    }
    // Signals blocked above are dropped, not delivered later, so the grid has to be filled here.
    // The lists are filled independently of each other: their first entries may come from
    // different settings, and the match can be empty although settings are stored.
    showFiltered(true);
}

void Frmxuefei2::Combo1_Click()
{
    // The lists narrow the grid only under Option2; with everything shown, a choice must not
    // replace the full listing.
    if (Option1->isChecked())
        return;
    showFiltered(false);
}

void Frmxuefei2::showFiltered(bool ordered)
{
    // The query has to be set before the grid is filled, because showData takes no argument and
    // reads the current one.
    setCurrentQuery(filterQuery(ordered));
    xuefeishowdata();
    printstr = currentQuery();
}

void Frmxuefei2::enableFilters(bool enabled)
{
    for (ui::ChoiceBox *box : Combo1)
        box->setEnabled(enabled);
}

db::Query Frmxuefei2::filterQuery(bool ordered) const
{
    // All four conditions join, even one with an empty text, whereas the query window leaves out
    // entries that are empty.
    tuition::KeyValues chosen;
    for (size_t i = 0; i < Combo1.size(); ++i)
        chosen.emplace_back(filterColumns[i], Combo1[i]->currentText().trimmed());
    return tuition::settingsMatching(chosen,
                                     ordered ? tuition::Order::AsAllSettings : tuition::Order::AsStored);
}

CohortSemester Frmxuefei2::selectedSetting() const
{
    return {browser::selectedCell(MSF1, 1), browser::selectedCell(MSF1, 2), browser::selectedCell(MSF1, 3),
            browser::selectedCell(MSF1, 4)};
}

void Frmxuefei2::deleteSetting()
{
    if (!confirmDeletion())
        return;
    // The key must be read before the grid is filled again, as showData moves the current row back
    // to the first setting.
    tuition::deleteSetting(selectedSetting());
    // Built from the option buttons, not from the query that last filled the grid: after a search
    // in the query window, a deletion brings back the listing that the options stand for.
    setCurrentQuery(Option1->isChecked() ? tuition::allSettings() : filterQuery(false));
    xuefeishowdata();
}
