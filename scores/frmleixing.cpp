#include "scores/frmleixing.h"

#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"
#include "scores/scorestore.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

Frmleixing::Frmleixing(QWidget *parent)
    : MaintenanceScreen(
          {.caption = QStringLiteral("考试类型设置"),
           .rows = scores::examTypeRows(),
           .keyName = QStringLiteral("类型名称"),
           .hint = QStringLiteral("    在新增资料对话框中输入新的考试类型条目，按回车即可完成添加资料。")},
          parent),
      List1(new ui::ChoiceList), Text1(new QLineEdit)
{
    setObjectName(QStringLiteral("Frmleixing"));
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("考试类型"));
    List1->setFixedSize(ui::twipsToPixels(QSize(2800, 3600), this));
    ui::styleEntry(List1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEnabled(false);
    ui::styleEntry(Text1);

    auto *entries = new QVBoxLayout;
    entries->addWidget(ui::captionFrame(QStringLiteral("类型："), Text1));
    arrange(List1, entries);

    connect(List1, &ui::ChoiceList::chosen, this, ui::guarded(this, &Frmleixing::List1_Click));

    leixingshowdata();
}

void Frmleixing::leixingshowdata()
{
    List1->clear();
    Adodc1.reload();
    for (int i = 0; i < Adodc1.count(); ++i)
        List1->addItem(Adodc1.row(i).value(0));
    List1->setCurrentRow(-1);
}

std::optional<int> Frmleixing::selectedType() const
{
    // By entry, not by the name shown: a name with outer blanks, or one that two types share after a
    // rename, still means exactly the entry that was clicked.
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    const int type = List1->row(selected.first());
    if (type >= Adodc1.count())
        return std::nullopt;
    return type;
}

void Frmleixing::List1_Click()
{
    if (const std::optional<int> type = selectedType())
        Text1->setText(Adodc1.row(*type).value(0));
}

void Frmleixing::Command2_Click()
{
    if (mode() != maintenance::Mode::Adding) {
        Text1->setEnabled(true);
        Text1->clear();
        Text1->setFocus();
        enterMode(maintenance::Mode::Adding);
        return;
    }
    if (Text1->text().isEmpty()) {
        msg::msgbox(QStringLiteral("类型名称不能为空！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        Text1->setFocus();
        return;
    }
    // Asked only now: anyone may start typing a type, a read-only operator stays in the adding mode.
    if (!mayChange(rights::Change::Add))
        return;
    // As typed, blanks included.
    if (!addTyped({Text1->text()}, QStringLiteral("已经存在该类型名称！"), Text1))
        return;
    leaveMode();
}

void Frmleixing::Command4_Click()
{
    if (Text1->text().isEmpty()) {
        tellNoRecord();
        return;
    }
    if (mode() != maintenance::Mode::Modifying) {
        Text1->setEnabled(true);
        Text1->setFocus();
        enterMode(maintenance::Mode::Modifying);
        return;
    }
    if (!mayChange(rights::Change::Modify))
        return;
    // No test against the other names; the scores keep the type they were stored with. A type
    // deleted meanwhile took nothing: the list shows it gone and the entry waits for another pick.
    const std::optional<int> type = selectedType();
    if (!type || !Adodc1.change(*type, {Text1->text()})) {
        tellNoRecord();
        if (type)
            leixingshowdata();
        return;
    }
    leaveMode();
}

void Frmleixing::Command3_Click()
{
    if (!mayChange(rights::Change::Delete))
        return;
    const std::optional<int> type = selectedType();
    if (Text1->text().trimmed().isEmpty() || !type) {
        tellNoRecord();
        return;
    }
    if (!confirmDelete(List1->item(*type)->text().trimmed()))
        return;
    // The scores stored under the type stay. Gone already when another desk deleted it: the refresh
    // shows the same either way.
    Adodc1.remove(*type);
    Text1->clear();
    leixingshowdata();
}

void Frmleixing::leaveMode()
{
    Text1->clear();
    leixingshowdata();
    enterMode(maintenance::Mode::Idle);
    Text1->setEnabled(false);
}
