/*
 * Lays out three entries and a button, and turns what was typed into a query on the classes. A
 * click reads the entries into a filter, refuses one that asks nothing, probes the query for a row
 * and only then hands it to the class browser. handedOver() runs last, with the browser already
 * raised, so a derived screen's step can rely on that.
 */
#include "classes/classqueryscreen.h"

#include "classes/classstore.h"
#include "classes/formclass2.h"
#include "core/module1.h"
#include "core/tablerows.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

enum Field { Grade, Name, Major };
// Indexed by Field, as Text1 is: the labels, the enum and the size of Text1 must stay in step.
const char *const fieldLabels[] = {"年级：", "班级：", "专业："};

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
        const auto entry = ui::lineEntry(entries, i, {.caption = QString::fromUtf8(fieldLabels[i])});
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

classes::store::ClassFilter ClassQueryScreen::filter() const
{
    // An entry of blanks counts, as a condition on the empty text.
    const auto typed = [this](Field field) -> std::optional<QString> {
        const QString text = Text1[size_t(field)]->text();
        // Emptiness is tested before trimming: an untouched entry gives no condition, " A1 " asks
        // for "A1", and two blanks ask for "".
        return text.isEmpty() ? std::nullopt : std::optional(text.trimmed());
    };
    return {.grade = typed(Grade), .name = typed(Name), .major = typed(Major)};
}

void ClassQueryScreen::Command1_Click()
{
    const classes::store::ClassFilter asked = filter();
    if (asked.asksNothing()) {
        refuseWithoutCondition();
        return;
    }
    const db::Query found = classes::store::classesMatching(asked);
    // The query runs here only to learn whether it finds a row; the browser is handed the query
    // itself, not these rows.
    if (!holdsRow(found)) {
        tellNothingFound();
        return;
    }
    handOver(found)->bringToFront();
    handedOver();
}
