/*
 * Shows the stored school information for editing and writes it back as one record. The
 * constructor fills two text entries and a paper choice from school::current() and turns saving
 * off when the database has no place for them. Confirming checks the texts in order, then passes
 * both texts and the paper to school::change together, and the window closes only if that
 * succeeds. The menu command at the end opens the window or brings it to the front.
 */
#include "shell/frmxuexiao.h"

#include "core/school.h"
#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "shell/menucommands.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString title = QStringLiteral("学校信息");
// Position 0 is the school's name and 1 the receipt's title, here as in entryNames and Text1; the
// three are indexed together, so a new entry has to be added to each in the same place.
const char *const captions[] = {"学校名称：", "收据标题："};
// What the checks call each entry.
const char *const entryNames[] = {"学校名称", "收据标题"};
// The receipts' paper in the order of school::ReceiptPaper.
const char *const papers[] = {"A4 纸两联：存根和交款人联，中间剪开", "A5 纸一联：只打交款人联"};

} // namespace

Frmxuexiao::Frmxuexiao(QWidget *parent)
    : ui::Screen(parent), Combo1(new ui::ChoiceBox), Label1(new QLabel),
      Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Frmxuexiao"));
    setWindowTitle(title);
    auto *fields = new QGridLayout;
    const ui::EntryArray entries{
        .name = QStringLiteral("Text1"), .minimumWidth = 320, .text = ui::EntryText::Plain};
    for (int i = 0; i < 2; ++i) {
        const auto [caption, field] = ui::lineEntry(entries, i, {QString::fromUtf8(captions[i])});
        Text1[size_t(i)] = field;
        fields->addWidget(caption, i, 0, Qt::AlignRight);
        fields->addWidget(field, i, 1);
    }
    // The entries start from the stored values; nothing typed reaches them until Command1_Click
    // calls school::change.
    const school::Info &info = school::current();
    Text1[0]->setText(info.name);
    Text1[1]->setText(info.receiptTitle);
    Text1[1]->setPlaceholderText(QStringLiteral("空着即为“学校名称收费收据”"));
    auto *paperCaption = new QLabel(QStringLiteral("收据纸张："));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(paperCaption->text());
    paperCaption->setBuddy(Combo1);
    for (const char *paper : papers)
        Combo1->addItem(QString::fromUtf8(paper));
    // The paper's enum value serves as the list index, and Command1_Click casts the index back, so
    // the order of papers must stay that of the enum: value 1 selects the second line.
    Combo1->setCurrentIndex(int(info.receiptPaper));
    ui::styleEntry(Combo1, ui::EntryText::Plain);
    fields->addWidget(paperCaption, 2, 0, Qt::AlignRight);
    fields->addWidget(Combo1, 2, 1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    fields->addWidget(Label1, 3, 0, 1, 2);
    // A database the program could not upgrade at start has nowhere to keep them: said here, while
    // every other window works on as before.
    if (!school::isKept()) {
        Label1->setText(
            QStringLiteral("数据库没能升级到本程序的版本（只读或被其他程序锁定），学校信息无法保存。"
                           "请在数据库可写时重新启动本程序。"));
        Label1->setStyleSheet(QStringLiteral("color: red;"));
        // Saving runs from this button's click alone, so disabling it leaves the entries readable
        // but not storable.
        Command1->setEnabled(false);
    } else {
        Label1->setText(QStringLiteral("收据、学费报表和各种报表的标题都用这里的学校名称。"));
    }
    ui::arrangeEntryForm(this, title, fields, {Command1, Command2});
    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmxuexiao::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
    watchTypedEntries();
}

void Frmxuexiao::activated()
{
    Text1[0]->setFocus();
}

// Stops at the first problem, so one message appears and the focus goes to one field. The check
// sees the trimmed text, the same form that Command1_Click stores.
bool Frmxuexiao::entriesAreValid()
{
    for (size_t i = 0; i < Text1.size(); ++i) {
        const QString problem =
            school::problemWith(QString::fromUtf8(entryNames[i]), Text1[i]->text().trimmed());
        if (!problem.isEmpty()) {
            ui::refuse(problem, msg::Icon::Warning, QStringLiteral("警告"), Text1[i]);
            return false;
        }
    }
    return true;
}

void Frmxuexiao::Command1_Click()
{
    if (!entriesAreValid())
        return;
    // A refused write keeps the entries and claims no success.
    if (!school::change({Text1[0]->text().trimmed(), Text1[1]->text().trimmed(),
                         school::ReceiptPaper(Combo1->currentIndex())})) {
        msg::msgbox(QStringLiteral("学校信息没能保存，原来的学校信息不变。"), msg::Icon::Warning,
                    msg::Buttons::Ok, QStringLiteral("警告"));
        return;
    }
    // Reached only after an accepted write; the entries are marked as saved before the window is
    // asked to close.
    entriesSaved();
    msg::msgbox(QStringLiteral("学校信息已保存。"), msg::Icon::Information, msg::Buttons::Ok, title);
    closeWindow();
}

namespace schoolinfo {

void defineCommands()
{
    // The window is looked up or opened when the command runs; the lambda holds no pointer to it
    // that could go stale.
    menucommands::define(QStringLiteral("xuexiao"),
                         [] { ui::ScreenRegistry::open<Frmxuexiao>()->bringToFront(); });
}

} // namespace schoolinfo
