#include "classes/formclass1.h"

#include "classes/classstore.h"
#include "core/module1.h"
#include "core/schema.h"
#include "platform/msgbox.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Box i holds the column at position i of table class.
const ui::EntryField fields[] = {{QStringLiteral("年级："), 16}, {QStringLiteral("班级："), 20},
                                 {QStringLiteral("教室："), 5},  {QStringLiteral("年制："), 8},
                                 {QStringLiteral("专业："), 16}, {QStringLiteral("班主任："), 8}};
constexpr int nameBox = 1;
constexpr int remarkBox = 6;
constexpr int boxWidth = 170;

} // namespace

Formclass1::Formclass1(QWidget *parent)
    : ui::Screen(parent), Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Formclass1"));
    setWindowTitle(QStringLiteral("添加班级"));

    // Two fields to a line, in the order of the columns, so the tab order reads like the form.
    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(10);
    const ui::EntryArray boxes{
        .name = QStringLiteral("Text1"), .captionName = QStringLiteral("Label2"), .fixedWidth = boxWidth};
    for (size_t i = 0; i < Label2.size(); ++i) {
        const auto [caption, box] = ui::lineEntry(boxes, int(i), fields[i]);
        Text1[i] = box;
        Label2[i] = caption;
        const int line = int(i) / 2;
        const int place = int(i) % 2 * 2;
        form->addWidget(caption, line, place);
        form->addWidget(box, line, place + 1);
    }
    const auto [remarkCaption, remark] = ui::textEntry(boxes, remarkBox, QStringLiteral("备注："));
    Text1[remarkBox] = remark;
    // Not one of the Label2 array: it stands beside the remark, which has no required-field message.
    Label8 = remarkCaption;
    Label8->setObjectName(QStringLiteral("Label8"));
    remark->setFixedHeight(Text1[0].widget()->sizeHint().height() * 3);
    form->addWidget(Label8, 3, 0, Qt::AlignRight | Qt::AlignTop);
    form->addWidget(remark, 3, 1, 1, 3);
    form->setColumnMinimumWidth(2, Label2[5]->sizeHint().width() + 16);

    ui::arrangeEntryForm(this, QStringLiteral("班级设置"), form, {Command1, Command2});

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Formclass1::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
    watchTypedEntries();
}

void Formclass1::classload(const QString &chosen)
{
    modifying_ = Module1::classmodify;
    if (!modifying_) {
        setWindowTitle(QStringLiteral("添加班级设置"));
        loadedName_.reset();
        emptyBoxes();
        return;
    }
    setWindowTitle(QStringLiteral("修改班级设置"));
    loadClass(chosen);
}

void Formclass1::loadClass(const QString &name)
{
    auto chosen = classes::store::classRecord(name);
    // Deleted since the browser showed it: nothing is loaded, and the save adds what is typed.
    if (!chosen || chosen->eof()) {
        loadedName_.reset();
        emptyBoxes();
        return;
    }
    for (size_t i = 0; i < Text1.size(); ++i)
        Text1[i].setText(chosen->text(int(i)));
    loadedName_ = name;
}

void Formclass1::activated()
{
    Text1[0].widget()->setFocus();
}

void Formclass1::Command1_Click()
{
    if (!entriesAreValid())
        return;
    // A write that did not go through keeps everything typed, and the window open.
    if (!save())
        return;
    ui::ScreenRegistry::announceSaved(schema::table::classes);
    if (modifying_) {
        closeWindow();
        return;
    }
    emptyBoxes();
    Text1[0].widget()->setFocus();
}

bool Formclass1::entriesAreValid()
{
    // The remark may stay empty.
    for (size_t i = 0; i < Label2.size(); ++i) {
        if (Text1[i].text().isEmpty()) {
            ui::refuse(Label2[i]->text() + QStringLiteral("不能为空！"), msg::Icon::Warning,
                       QStringLiteral("警告"), Text1[i]);
            return false;
        }
    }
    // Keeping its own name is no clash; taking another class's name is.
    const QString name = Text1[nameBox].text().trimmed();
    if (loadedName_ != name && classes::store::classExists(name)) {
        refuseTakenName();
        return false;
    }
    return true;
}

void Formclass1::refuseTakenName()
{
    ui::refuse(QStringLiteral("已经存在该班级的设置,不能重复！"), msg::Icon::None, QStringLiteral("警告"),
               Text1[nameBox]);
}

bool Formclass1::save()
{
    if (Text1[remarkBox].text().isEmpty())
        Text1[remarkBox].setText(QStringLiteral("无"));
    // Another desk may have given a class the name since the check.
    return written(loadedName_ ? classes::store::replaceClass(*loadedName_, typedRow())
                               : classes::store::addNewClass(typedRow()),
                   [this] { refuseTakenName(); });
}

classes::store::ClassRow Formclass1::typedRow() const
{
    // As typed, blanks included.
    classes::store::ClassRow row;
    for (size_t i = 0; i < Text1.size(); ++i)
        row[i] = Text1[i].text();
    return row;
}

void Formclass1::emptyBoxes()
{
    for (const ui::Entry &box : Text1)
        box.clear();
}
