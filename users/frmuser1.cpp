/*
 * Builds the window that adds an operator and handles its buttons. The constructor fills Text1,
 * Option1 and Check1 by index, and the later steps rely on those positions: the texts are name,
 * password and repeat, the options follow Kind, and the ticks give the numbered rights. A click on
 * Command1 runs entriesAreValid, which stops at the first failing check, then addUser, which turns
 * the chosen kind and ticks into flags.
 */
#include "users/frmuser1.h"

#include "core/userstore.h"

#include "core/module1.h"
#include "platform/msgbox.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/fields.h"
#include "platform/ui/guarded.h"
#include "shell/menucommands.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char *const fieldLabels[] = {"新用户名：", "密码：", "确定密码："};
// In the order of Kind, whose values index Option1.
const char *const kindCaptions[] = {"超级用户", "只读用户", "普通用户"};
// The position decides the right: caption 2 labels Check1[2], whose tick addUser turns into the
// flag qx3, so a changed order would grant other rights than the captions say.
const char *const rightCaptions[] = {"系统管理", "班级与学生档案管理", "学生交费管理", "课程与成绩管理"};

// The frame has no parent yet; the layout it is later added to gives it one, and with that an
// owner.
QGroupBox *redFrame(const QString &caption)
{
    auto *frame = new QGroupBox(caption);
    frame->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
    return frame;
}

void warn(const QString &text)
{
    msg::msgbox(text, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
}

} // namespace

frmuser1::frmuser1(QWidget *parent)
    : ui::Screen(parent), Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("frmuser1"));
    setWindowTitle(QStringLiteral("新增用户"));

    QGroupBox *outer = redFrame(QStringLiteral("新增用户"));
    auto *fields = new QGridLayout;
    const ui::EntryArray entries{.name = QStringLiteral("Text1")};
    for (int i = 0; i < 3; ++i) {
        const auto [caption, field] = ui::lineEntry(entries, i, {QString::fromUtf8(fieldLabels[i])});
        Text1[size_t(i)] = field;
        if (i > 0)
            ui::maskPassword(field);
        fields->addWidget(caption, i, 0, Qt::AlignRight);
        fields->addWidget(field, i, 1);
    }

    QGroupBox *kinds = redFrame(QStringLiteral("用户类别"));
    auto *kindLayout = new QVBoxLayout(kinds);
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new QRadioButton(QString::fromUtf8(kindCaptions[i]));
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        kindLayout->addWidget(Option1[size_t(i)]);
        connect(Option1[size_t(i)], &QRadioButton::clicked, this,
                ui::guarded([this, i] { Option1_Click(i); }));
    }

    QGroupBox *rights = redFrame(QStringLiteral("权限"));
    auto *rightLayout = new QVBoxLayout(rights);
    for (int i = 0; i < 4; ++i) {
        Check1[size_t(i)] = new QCheckBox(QString::fromUtf8(rightCaptions[i]));
        Check1[size_t(i)]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        rightLayout->addWidget(Check1[size_t(i)]);
    }

    auto *choices = new QHBoxLayout;
    choices->addWidget(kinds);
    choices->addWidget(rights);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();

    auto *inside = new QVBoxLayout(outer);
    inside->addLayout(fields);
    inside->addLayout(choices);
    inside->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(outer);

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &frmuser1::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);

    // setChecked does not emit clicked, so the handler is called by hand to bring the tick boxes
    // in line with the preset kind. The radio buttons share one parent and exclude each other, so
    // from here on one kind is chosen.
    Option1[Ordinary]->setChecked(true);
    Option1_Click(Ordinary);
}

void frmuser1::activated()
{
    // A fixed-size window is sized once, when it first shows: its first activation. Coming back to
    // it starts at the user name as well.
    Text1[0]->setFocus();
}

void frmuser1::Option1_Click(int index)
{
    // The ticks stay as they are; for a super or read-only user they are ignored.
    for (QCheckBox *right : Check1)
        right->setEnabled(index == Ordinary);
}

// The checks on the form itself come first, so the database is asked for the name only once the
// rest has passed.
bool frmuser1::entriesAreValid()
{
    const char *const emptyMessages[] = {"用户名不能为空！", "密码不能为空！", "确认密码不能为空！"};
    for (size_t i = 0; i < Text1.size(); ++i) {
        // Trimmed as in Command1_Click: a name of blanks alone counts as empty, and further down
        // the password "ab " matches the repeat "ab".
        if (Text1[i]->text().trimmed().isEmpty()) {
            warn(QString::fromUtf8(emptyMessages[i]));
            Text1[i]->setFocus();
            return false;
        }
    }
    if (Text1[2]->text().trimmed() != Text1[1]->text().trimmed()) {
        warn(QStringLiteral("确认密码不正确！"));
        Text1[2]->setFocus();
        return false;
    }
    const bool anyRight =
        std::any_of(Check1.begin(), Check1.end(), [](QCheckBox *c) { return c->isChecked(); });
    // Ticks outlive a change of kind, so they count only for an ordinary user; a super or
    // read-only user passes without one.
    if (Option1[Ordinary]->isChecked() && !anyRight) {
        warn(QStringLiteral(" 普通用户至少要有一项权限！"));
        return false;
    }
    // Letter case is ignored: with Admin stored, admin is turned away too.
    if (users::store::userExists(Text1[0]->text().trimmed())) {
        ui::refuse(QStringLiteral(" 已存在该用户！"), msg::Icon::Warning, QStringLiteral("警告"), Text1[0]);
        return false;
    }
    return true;
}

bool frmuser1::addUser(const QString &name, const QString &secret)
{
    // A super or read-only user gets a single flag, whatever is ticked; an ordinary user with the
    // first and third box ticked gets qx1 and qx3.
    users::store::NewUser user{name, secret, {}};
    if (Option1[Super]->isChecked())
        user.flags << QStringLiteral("admin");
    else if (Option1[ReadOnly]->isChecked())
        user.flags << QStringLiteral("readonly");
    else
        for (size_t i = 0; i < Check1.size(); ++i)
            if (Check1[i]->isChecked())
                user.flags << QStringLiteral("qx%1").arg(i + 1);
    return users::store::addUser(user);
}

void frmuser1::Command1_Click()
{
    if (!entriesAreValid())
        return;
    // A refused write keeps the entries and claims no success.
    if (!addUser(Text1[0]->text().trimmed(), Text1[1]->text().trimmed()))
        return;
    warn(QStringLiteral(" 用户添加成功！"));
    // Kind and ticks are left as they are, so the next user starts with the same choice of rights.
    for (QLineEdit *field : Text1)
        field->clear();
}

namespace users {

void defineCommands()
{
    menucommands::define(QStringLiteral("useradd"),
                         [] { ui::ScreenRegistry::open<frmuser1>()->bringToFront(); });
}

} // namespace users
