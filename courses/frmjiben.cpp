#include "courses/frmjiben.h"

#include "courses/planstore.h"
#include "platform/msgbox.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"
#include "shell/browser.h"
#include "shell/gridexport.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int nameColumn = 1;
constexpr int bookColumn = 2;
// Empty rows under the courses, so that the current row after a refresh selects none.
constexpr int emptyRowsBelow = 14;

void warn(const QString &text, QWidget *box)
{
    msg::msgbox(text, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
    box->setFocus();
}

QLineEdit *entryBox(const QString &name)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setEnabled(false);
    ui::styleEntry(box);
    return box;
}

} // namespace

frmjiben::frmjiben(QWidget *parent)
    : MaintenanceScreen(
          {.caption = QStringLiteral("基本课程设置"),
           .rows = courses::catalogueRows(),
           .keyName = QStringLiteral("课程名称"),
           .hint = QStringLiteral("    在新增资料对话框中输入新的课和条目，按回车即可完成添加资料。")},
          parent),
      MSF1(new ui::Grid), Text1(entryBox(QStringLiteral("Text1"))), Text2(entryBox(QStringLiteral("Text2")))
{
    setObjectName(QStringLiteral("frmjiben"));
    MSF1->setObjectName(QStringLiteral("MSF1"));
    gridexport::attach(MSF1, 4);
    MSF1->setFixedSize(ui::twipsToPixels(QSize(4900, 4600), this));

    auto *entries = new QVBoxLayout;
    entries->addWidget(ui::captionFrame(QStringLiteral("课程名称："), Text1));
    entries->addWidget(ui::captionFrame(QStringLiteral("教材："), Text2));
    arrange(MSF1, entries);
    setTabOrder(Text1, Text2);
    ui::enterActsAsTab(Text1);

    connect(MSF1, &ui::Grid::cellClicked, this, ui::guarded(this, &frmjiben::MSF1_Click));

    refresh();
}

void frmjiben::kechengshowtitle()
{
    browser::layoutGrid(MSF1, 0, {{"课程名称", 1000}, {"教材", 2000}});
}

void frmjiben::kechengshowdata()
{
    Adodc1.reload();
    const int courses = Adodc1.count();
    // An empty catalogue leaves the grid as the header procedure left it: no course in any row.
    if (courses == 0)
        return;
    MSF1->setRows(1 + courses + emptyRowsBelow);
    for (int i = 0; i < courses; ++i) {
        MSF1->setText(i + 1, nameColumn, Adodc1.row(i).value(0));
        MSF1->setText(i + 1, bookColumn, Adodc1.row(i).value(1));
    }
    browser::widenColumnsToText(MSF1);
    MSF1->setRow(courses + 2);
}

void frmjiben::refresh()
{
    kechengshowtitle();
    kechengshowdata();
}

std::optional<int> frmjiben::selectedCourse() const
{
    // By row, not by the name shown: a name with outer blanks, or one that two courses share after a
    // rename, still means exactly the row that was clicked.
    const int course = MSF1->row() - 1;
    if (course < 0 || course >= Adodc1.count())
        return std::nullopt;
    return course;
}

std::optional<int> frmjiben::courseToChange(rights::Change change)
{
    if (!mayChange(change))
        return std::nullopt;
    const std::optional<int> course = selectedCourse();
    if (!course)
        tellNoRecord();
    return course;
}

void frmjiben::MSF1_Click()
{
    const std::optional<int> course = selectedCourse();
    if (!course) {
        emptyBoxes();
        return;
    }
    Text1->setText(Adodc1.row(*course).value(0));
    Text2->setText(Adodc1.row(*course).value(1));
}

void frmjiben::Command2_Click()
{
    if (!mayChange(rights::Change::Add))
        return;
    if (mode() != maintenance::Mode::Adding) {
        enableBoxes(true);
        emptyBoxes();
        Text1->setFocus();
        refresh();
        enterMode(maintenance::Mode::Adding);
        return;
    }
    if (!entriesAreFilled())
        return;
    // As typed, blanks included.
    if (!addTyped({Text1->text(), Text2->text()}, QStringLiteral("已经存在该课程名称！"), Text1))
        return;
    enterMode(maintenance::Mode::Idle);
    emptyBoxes();
    enableBoxes(false);
    refresh();
}

void frmjiben::Command4_Click()
{
    const std::optional<int> course = courseToChange(rights::Change::Modify);
    if (!course)
        return;
    if (mode() != maintenance::Mode::Modifying) {
        enableBoxes(true);
        Text1->setFocus();
        enterMode(maintenance::Mode::Modifying);
        return;
    }
    if (!entriesAreFilled())
        return;
    // No test against the other names. A course deleted meanwhile took nothing: the grid shows it
    // gone and the entries wait for another course to be picked.
    if (!Adodc1.change(*course, {Text1->text(), Text2->text()})) {
        tellNoRecord();
        refresh();
        return;
    }
    emptyBoxes();
    refresh();
    enterMode(maintenance::Mode::Idle);
    enableBoxes(false);
}

void frmjiben::Command3_Click()
{
    const std::optional<int> course = courseToChange(rights::Change::Delete);
    if (!course || !confirmDelete(MSF1->text(MSF1->row(), nameColumn).trimmed()))
        return;
    // Gone already when another desk deleted it: the refresh shows the same either way.
    Adodc1.remove(*course);
    emptyBoxes();
    refresh();
}

bool frmjiben::entriesAreFilled()
{
    if (Text1->text().isEmpty()) {
        warn(QStringLiteral("课程名称不能为空！"), Text1);
        return false;
    }
    if (Text2->text().isEmpty()) {
        warn(QStringLiteral("教材不能为空！"), Text2);
        return false;
    }
    return true;
}

void frmjiben::enableBoxes(bool enabled)
{
    Text1->setEnabled(enabled);
    Text2->setEnabled(enabled);
}

void frmjiben::emptyBoxes()
{
    Text1->clear();
    Text2->clear();
}
