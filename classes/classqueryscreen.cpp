#include "classes/classqueryscreen.h"

#include "classes/classstore.h"
#include "classes/formclass2.h"
#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "shell/browser.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Condition
{
    const char *caption;
    const char *test;
};
// In the order the conditions join the query.
const Condition conditions[] = {{"年级：", "年级 = ?"}, {"班级：", "班级 = ?"}, {"专业：", "专业 = ?"}};

} // namespace

ClassQueryScreen::ClassQueryScreen(const Texts &texts, QWidget *parent)
    : QueryScreen({.flag = &Module1::classquery,
                   .openBrowser = [] { return ui::ScreenRegistry::open<Formclass2>(); },
                   .resultCaption = texts.resultCaption,
                   .nothingFound = texts.nothingFound},
                  parent),
      Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1")))
{
    auto *form = new QGridLayout;
    form->setVerticalSpacing(10);
    const ui::EntryArray entries{
        .name = QStringLiteral("Text1"), .minimumWidth = 180, .text = ui::EntryText::Plain};
    for (int i = 0; i < int(Text1.size()); ++i) {
        const auto entry = ui::lineEntry(entries, i, {.caption = QString::fromUtf8(conditions[i].caption)});
        Text1[size_t(i)] = entry.box;
        entry.box->setFont(ui::font(QStringLiteral("宋体"), 10.5));
        form->addWidget(entry.caption, i, 0);
        form->addWidget(entry.box, i, 1);
    }
    ui::arrangeEntryForm(this, texts.heading, form, {Command1});

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &ClassQueryScreen::Command1_Click));
}

QWidget *ClassQueryScreen::firstEntry() const
{
    return Text1[0];
}

void ClassQueryScreen::Command1_Click()
{
    // An entry of blanks counts, as a condition on the empty text.
    browser::Conditions where;
    for (size_t i = 0; i < Text1.size(); ++i)
        if (!Text1[i]->text().isEmpty())
            where.add(QString::fromUtf8(conditions[i].test), Text1[i]->text().trimmed());
    if (where.isEmpty()) {
        refuseWithoutCondition();
        return;
    }
    Module1::cursql = classes::store::classesMatching(where);
    if (!holdsRow(Module1::cursql)) {
        tellNothingFound();
        return;
    }
    handOver(Module1::cursql)->bringToFront();
    handedOver();
}
