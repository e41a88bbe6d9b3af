/*
 * Turns the four search boxes into a StudentFilter and hands the matching list query to the
 * student browser. Activation raises xjquery; a click on Command1 then trims the texts, refuses a
 * search without a condition, tests whether some student matches and only after that passes the
 * query on.
 */
#include "students/form4.h"

#include "core/module1.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"
#include "students/form3.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order serves as the index into Text1 and fieldLabels and as the row in the window, so a new
// field goes to the same place in both lists.
enum Field { Number, Name, ClassName, Keyword };

const char *const fieldLabels[] = {"学号：", "姓名：", "班级：", "按姓名关键字查询："};
} // namespace

Form4::Form4(QWidget *parent)
    : QueryScreen({.flag = &Module1::xjquery,
                   .openBrowser = [] { return ui::ScreenRegistry::open<Form3>(); },
                   .resultCaption = QStringLiteral("学生档案查询结果"),
                   .nothingFound = QStringLiteral("对不起，没有此学生的档案记录！")},
                  parent),
      Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("查询"));

    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(8);
    const ui::EntryArray entries{.name = QStringLiteral("Text1"), .minimumWidth = 170};
    for (int i = 0; i < int(Text1.size()); ++i) {
        const auto entry = ui::lineEntry(entries, i, {.caption = QString::fromUtf8(fieldLabels[i])});
        Text1[size_t(i)] = entry.box;
        ui::swallowCharacter(entry.box, QLatin1Char('\''));
        fields->addWidget(entry.caption, i, 0);
        fields->addWidget(entry.box, i, 1);
    }
    ui::arrangeEntryForm(this, QStringLiteral("学生档案查询"), fields, {Command1, Command2});

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Form4::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
}

QWidget *Form4::firstEntry() const
{
    return Text1[Number];
}

void Form4::activated()
{
    // Set on each activation, not just on opening, because Form3's closing and the "liulan"
    // command clear the flag while this window may still be open.
    Module1::xjquery = true;
}

students::StudentFilter Form4::filter() const
{
    // Trimming makes a box holding only blanks count as empty, so it adds no condition.
    const auto typed = [this](Field field) { return Text1[size_t(field)]->text().trimmed(); };
    return {.number = typed(Number),
            .name = typed(Name),
            .className = typed(ClassName),
            .keyword = typed(Keyword)};
}

void Form4::Command1_Click()
{
    // A keyword outranks the other boxes: with "张" as keyword and "24001" as number, the
    // conditions hold only the name pattern and the number is ignored.
    const students::StudentFilter asked = filter();
    if (asked.asksNothing()) {
        refuseWithoutCondition();
        return;
    }
    // The test asks xj alone: a student whose class row is missing passes it, and the browser then
    // brings this window back.
    if (students::anyStudentMatches(asked))
        handOver(students::listQuery(asked, students::Order::Descending));
    else
        tellNothingFound();
}
