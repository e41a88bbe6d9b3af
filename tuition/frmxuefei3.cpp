#include "tuition/frmxuefei3.h"

#include "classes/classstore.h"
#include "core/module1.h"
#include "core/semesters.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "shell/browser.h"
#include "tuition/frmxuefei2.h"
#include "tuition/tuitionstore.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

enum Box { Grade, Major, Length, Semester };

const char *const captions[] = {"年级：", "专业：", "年制：", "学期："};
constexpr KeyColumn boxColumns[] = {KeyColumn::Grade, KeyColumn::Major, KeyColumn::Length,
                                    KeyColumn::Semester};
// In the order the conditions join the query.
constexpr Box conditionOrder[] = {Grade, Length, Major, Semester};

} // namespace

Frmxuefei3::Frmxuefei3(QWidget *parent)
    : QueryScreen({.flag = &Module1::xuefeiquery,
                   .showResult = browser::listedIn<Frmxuefei2>(),
                   .resultCaption = QStringLiteral("班级学费设置查询结果"),
                   .nothingFound = QStringLiteral("对不起，没有此班级的学费设置档案记录！"),
                   .flagLife = browser::FlagLife::WholeSession},
                  parent),
      Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1")))
{
    setObjectName(QStringLiteral("Frmxuefei3"));
    setWindowTitle(QStringLiteral("学费查询"));

    auto *form = new QGridLayout;
    form->setVerticalSpacing(10);
    for (size_t i = 0; i < Combo1.size(); ++i) {
        Combo1[i] = new ui::ChoiceBox(ui::ChoiceBox::Editing::Typed);
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        Combo1[i]->setMinimumWidth(220);
        ui::styleEntry(Combo1[i]);
        ui::placeField(form, QString::fromUtf8(captions[i]), Combo1[i], int(i));
    }
    ui::arrangeEntryForm(this, QStringLiteral("学费设置查询"), form, {Command1});

    // Window load: every list led by an empty entry, which stands chosen. The semesters are the fee
    // family's, as the settings store them.
    for (const Box box : {Grade, Major, Length}) {
        Combo1[box]->addItem(QString());
        // What the classes have.
        Combo1[box]->addItems(classes::store::classValues(boxColumns[box]));
        Combo1[box]->choose(0);
    }
    const semesters::SemesterList terms =
        semesters::semesterList(semesters::Family::Fee, semesters::Lead::EmptyEntry);
    Combo1[Semester]->addItems(terms.labels);
    Combo1[Semester]->choose(terms.preselected);

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmxuefei3::Command1_Click));
}

QWidget *Frmxuefei3::firstEntry() const
{
    return nullptr;
}

void Frmxuefei3::deactivated()
{
    // Not at once: the hand-over that made the browser active is still under way, and when the
    // browser finds nothing it brings this window back before the hand-over is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isActiveChild())
                closeWindow();
        },
        Qt::QueuedConnection);
}

void Frmxuefei3::Command1_Click()
{
    // An entry of blanks counts, as a condition on the empty text.
    tuition::KeyValues where;
    for (const Box box : conditionOrder) {
        const QString text = Combo1[box]->currentText();
        if (!text.isEmpty())
            where.emplace_back(boxColumns[box], text.trimmed());
    }
    if (where.empty()) {
        refuseWithoutCondition();
        return;
    }
    // What it finds or not, the browser tells: with nothing it brings this window back.
    handOver(tuition::settingsMatching(where, tuition::Order::AsStored));
}
