/*
 * Builds the shared frame of a window that edits one small table, and moves it between idle,
 * adding and modifying. The mode has no field of its own: enterMode writes it into the button
 * captions and mode() reads it back from there. The constructor makes the widgets and connects the
 * clicks to the derived window's handlers; arrange must then be called to place them beside that
 * window's own list and entries. The other methods are steps for those handlers to use.
 */
#include "shell/maintenancescreen.h"

#include "platform/msgbox.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace maintenance {

namespace {

// Written by enterMode and compared by mode(), so the add and modify buttons must not get a
// caption from anywhere else: a different text there would read as Idle.
const QString confirming = QStringLiteral("确定");
const QString addCaption = QStringLiteral("增加");
const QString modifyCaption = QStringLiteral("修改");

} // namespace

} // namespace maintenance

using maintenance::Mode;

// The labels and buttons are made without a parent here; the layouts in arrange give them one.
// Both mode buttons begin with their own captions, so a new window is Idle without a call to
// enterMode.
MaintenanceScreen::MaintenanceScreen(const Texts &texts, QWidget *parent)
    : ui::Screen(parent), Command4(ui::namedButton(maintenance::modifyCaption, QStringLiteral("Command4"))),
      Command2(ui::namedButton(maintenance::addCaption, QStringLiteral("Command2"))),
      Command3(ui::namedButton(QStringLiteral("删除"), QStringLiteral("Command3"))),
      Command1(ui::namedButton(QStringLiteral("退出"), QStringLiteral("Command1"))),
      Label1(new QLabel(texts.hint)),
      Label2(new QLabel(QStringLiteral("    选中列表框中条目点击删除钮即可删除选中条目。  "))),
      Adodc1(texts.rows), caption_(texts.caption), keyName_(texts.keyName)
{
    setWindowTitle(caption_);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {Label1, Label2})
        label->setWordWrap(true);
    // The handlers are virtual and are called at the click, not here, so connecting them in the
    // base constructor still reaches the derived window's versions.
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { Command2_Click(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { Command4_Click(); }));
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { Command3_Click(); }));
    connect(Command1, &QPushButton::clicked, this, &ui::Screen::closeWindow);
}

void MaintenanceScreen::arrange(QWidget *rowsView, QLayout *entries)
{
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {Command4, Command2, Command3, Command1})
        buttons->addWidget(button);

    auto *hints = new QGroupBox(QStringLiteral("提示"));
    auto *hintLines = new QVBoxLayout(hints);
    hintLines->addWidget(Label1);
    hintLines->addWidget(Label2);

    auto *side = new QVBoxLayout;
    side->addLayout(entries);
    side->addLayout(buttons);
    side->addWidget(hints);
    side->addStretch();

    QGroupBox *frame = ui::headingFrame(caption_);
    auto *body = new QHBoxLayout(frame);
    body->setSpacing(16);
    // Only the rows view stretches, so extra width goes to the list and the entry side keeps its
    // natural size.
    body->addWidget(rowsView, 1);
    body->addLayout(side);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(frame);
}

Mode MaintenanceScreen::mode() const
{
    if (Command2->text() == maintenance::confirming)
        return Mode::Adding;
    if (Command4->text() == maintenance::confirming)
        return Mode::Modifying;
    return Mode::Idle;
}

void MaintenanceScreen::enterMode(Mode mode)
{
    // In Adding, for example, Command2 reads "确定" and stays enabled while Command4 and Command3
    // are disabled. At most one button reads "确定", so the order of the tests in mode() does not
    // matter.
    Command2->setText(mode == Mode::Adding ? maintenance::confirming : maintenance::addCaption);
    Command4->setText(mode == Mode::Modifying ? maintenance::confirming : maintenance::modifyCaption);
    Command2->setEnabled(mode != Mode::Modifying);
    Command4->setEnabled(mode != Mode::Adding);
    Command3->setEnabled(mode == Mode::Idle);
}

bool MaintenanceScreen::mayChange(rights::Change change) const
{
    return rights::passesReadonlyCheck(4, change);
}

void MaintenanceScreen::tellNoRecord() const
{
    msg::msgbox(QStringLiteral("你还没有选择记录！"), msg::Icon::Warning, msg::Buttons::Ok,
                QStringLiteral("警告"));
}

// The refusal is handed to written as a callback rather than run here. It borrows the arguments by
// reference, so it is valid only while this call lasts.
bool MaintenanceScreen::addTyped(const QStringList &values, const QString &taken, QLineEdit *keyBox)
{
    // One check, under the write lock: it is the last before the write, so the operator sees the
    // same order of messages as with a check of its own before it.
    return written(Adodc1.addNew(values),
                   [&] { ui::refuse(taken, msg::Icon::Warning, QStringLiteral("警告"), keyBox); });
}

bool MaintenanceScreen::confirmDelete(const QString &name) const
{
    // Any answer other than OK counts as no.
    return msg::msgbox(QStringLiteral("确定要删除 ") + keyName_ + QStringLiteral(" 为 ") + name +
                           QStringLiteral(" 的记录吗？"),
                       msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告")) == msg::Answer::Ok;
}
