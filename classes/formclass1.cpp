#include "classes/formclass1.h"

#include "classes/formclass2.h"
#include "core/module1.h"
#include "platform/db/transaction.h"
#include "platform/msgbox.h"
#include "platform/ui/entryform.h"
#include "platform/ui/look.h"
#include "shell/browser.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

struct Field
{
    const char *caption;
    int maxLength;
};
// Box i holds the column at position i of table class.
const Field fields[] = {{"年级：", 16}, {"班级：", 20}, {"教室：", 5},
                        {"年制：", 8},  {"专业：", 16}, {"班主任：", 8}};
constexpr int nameBox = 1;
constexpr int remarkBox = 6;
constexpr int boxWidth = 170;

} // namespace

Formclass1::Formclass1(QWidget *parent)
    : ui::Screen(parent), Text1Remark(new QPlainTextEdit),
      Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Formclass1"));
    setWindowTitle(QStringLiteral("添加班级"));

    // Two fields to a line, in the order of the columns, so the tab order reads like the form.
    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(10);
    for (size_t i = 0; i < Text1.size(); ++i) {
        Text1[i] = new QLineEdit;
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->setMaxLength(fields[i].maxLength);
        Text1[i]->setFixedWidth(boxWidth);
        ui::styleEntry(Text1[i]);
        Label2[i] = ui::fieldCaption(QString::fromUtf8(fields[i].caption), Text1[i]);
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        const int line = int(i) / 2;
        const int place = int(i) % 2 * 2;
        form->addWidget(Label2[i], line, place);
        form->addWidget(Text1[i], line, place + 1);
    }
    Text1Remark->setObjectName(QStringLiteral("Text1(6)"));
    Text1Remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1Remark->setTabChangesFocus(true);
    Text1Remark->setFixedHeight(Text1[0]->sizeHint().height() * 3);
    ui::styleEntry(Text1Remark);
    Label8 = ui::fieldCaption(QStringLiteral("备注："), Text1Remark);
    Label8->setObjectName(QStringLiteral("Label8"));
    form->addWidget(Label8, 3, 0, Qt::AlignRight | Qt::AlignTop);
    form->addWidget(Text1Remark, 3, 1, 1, 3);
    form->setColumnMinimumWidth(2, Label2[5]->sizeHint().width() + 16);

    ui::arrangeEntryForm(this, QStringLiteral("班级设置"), form, {Command1, Command2});

    connect(Command1, &QPushButton::clicked, this, &Formclass1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
}

void Formclass1::classload()
{
    modifying_ = Module1::classmodify;
    if (!modifying_) {
        setWindowTitle(QStringLiteral("添加班级设置"));
        loadedName_.reset();
        emptyBoxes();
        return;
    }
    setWindowTitle(QStringLiteral("修改班级设置"));
    const Formclass2 *classBrowser = ui::ScreenRegistry::find<Formclass2>();
    loadClass(classBrowser ? browser::selectedCell(classBrowser->MSF1, Formclass2::classNameColumn)
                           : QString());
}

void Formclass1::loadClass(const QString &name)
{
    auto chosen = Module1::runsql(db::Query(QStringLiteral("select * from class where 班级 = ?"), {name}));
    // Deleted since the browser showed it: nothing is loaded, and the save adds what is typed.
    if (!chosen || chosen->eof()) {
        loadedName_.reset();
        emptyBoxes();
        return;
    }
    for (int i = 0; i < boxCount; ++i)
        setBoxText(i, chosen->text(i));
    loadedName_ = name;
}

void Formclass1::activated()
{
    Text1[0]->setFocus();
}

void Formclass1::Command1_Click()
{
    if (!entriesAreValid())
        return;
    // A write that did not go through keeps everything typed, and the window open.
    if (!save())
        return;
    if (modifying_) {
        closeWindow();
        return;
    }
    emptyBoxes();
    Text1[0]->setFocus();
}

bool Formclass1::entriesAreValid()
{
    for (size_t i = 0; i < Text1.size(); ++i) {
        if (Text1[i]->text().isEmpty()) {
            msg::msgbox(Label2[i]->text() + QStringLiteral("不能为空！"), msg::Icon::Warning,
                        msg::Buttons::Ok, QStringLiteral("警告"));
            selectBox(int(i));
            return false;
        }
    }
    // Keeping its own name is no clash; taking another class's name is.
    const QString name = boxText(nameBox).trimmed();
    if (loadedName_ != name && nameIsTaken(name)) {
        msg::msgbox(QStringLiteral("已经存在该班级的设置,不能重复！"), msg::Icon::None, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        selectBox(nameBox);
        return false;
    }
    return true;
}

bool Formclass1::nameIsTaken(const QString &name)
{
    auto same = Module1::runsql(db::Query(QStringLiteral("select 班级 from class where 班级 = ?"), {name}));
    return same && !same->eof();
}

bool Formclass1::save()
{
    db::Transaction transaction;
    if (loadedName_)
        Module1::runsql(db::Query(QStringLiteral("delete from class where 班级 = ?"), {*loadedName_}));
    if (boxText(remarkBox).isEmpty())
        setBoxText(remarkBox, QStringLiteral("无"));
    return appendTypedRow() && transaction.commit();
}

bool Formclass1::appendTypedRow()
{
    auto classes = Module1::runsql(db::Query("select * from class"));
    if (!classes)
        return false;
    classes->addNew();
    // As typed, blanks included.
    for (int i = 0; i < boxCount; ++i)
        classes->setValue(i, boxText(i));
    return classes->write();
}

QString Formclass1::boxText(int i) const
{
    return i == remarkBox ? Text1Remark->toPlainText() : Text1[size_t(i)]->text();
}

void Formclass1::setBoxText(int i, const QString &text)
{
    if (i == remarkBox)
        Text1Remark->setPlainText(text);
    else
        Text1[size_t(i)]->setText(text);
}

void Formclass1::emptyBoxes()
{
    for (int i = 0; i < boxCount; ++i)
        setBoxText(i, QString());
}

void Formclass1::selectBox(int i)
{
    Text1[size_t(i)]->setFocus();
    Text1[size_t(i)]->selectAll();
}
