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

enum Field { Number, Name, ClassName, Keyword };

const char *const fieldLabels[] = {"学号：", "姓名：", "班级：", "按姓名关键字查询："};
// What each of the first three fields must equal.
const char *const equalColumns[] = {"xj.学号", "xj.姓名", "xj.班级"};

// The keyword is looked for as it stands: the pattern's own wildcards in it are plain characters.
QString containsPattern(QString keyword)
{
    for (const char *special : {"!", "%", "_"})
        keyword.replace(QString::fromLatin1(special), QStringLiteral("!") + QString::fromLatin1(special));
    return QStringLiteral("%") + keyword + QStringLiteral("%");
}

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
    Module1::xjquery = true;
}

browser::Conditions Form4::conditions() const
{
    browser::Conditions where;
    // A keyword stands alone: the other fields are ignored then.
    const QString keyword = Text1[Keyword]->text().trimmed();
    if (!keyword.isEmpty()) {
        where.add(QStringLiteral("xj.姓名 like ? escape '!'"), containsPattern(keyword));
        // The engine reads a pattern only up to a NUL, so a pasted "A<NUL>B" would find every name
        // ending in A: the keyword is also looked for whole, with the same disregard of letter case.
        where.add(QStringLiteral("replace(lower(xj.姓名), lower(?), '') <> lower(xj.姓名)"), keyword);
        return where;
    }
    for (const int field : {Number, Name, ClassName}) {
        const QString entry = Text1[size_t(field)]->text().trimmed();
        if (!entry.isEmpty())
            where.add(QString::fromUtf8(equalColumns[field]) + QStringLiteral(" = ?"), entry);
    }
    return where;
}

void Form4::Command1_Click()
{
    const browser::Conditions where = conditions();
    if (where.isEmpty()) {
        refuseWithoutCondition();
        return;
    }
    // The test asks xj alone: a student whose class row is missing passes it, and the browser then
    // brings this window back.
    if (students::anyStudentMatches(where))
        handOver(students::listQuery(where, students::Order::Descending));
    else
        tellNothingFound();
}
