#include "tuition/frmxuefei1.h"

#include "classes/classcascade.h"
#include "classes/classstore.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/semesters.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/ui/choice.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "tuition/tuitionstore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum Box { Grade, Major, Length, Semester };

const char *const captions[] = {"年级：", "专业：", "年制：", "学期："};
const char *const requiredTexts[] = {"年级不能为空！", "专业不能为空！", "年制不能为空！", "学期不能为空！"};
constexpr int boxWidth = 220;

void warn(const QString &text)
{
    msg::msgbox(text, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral(" 警告"));
}

} // namespace

frmxuefei1::frmxuefei1(QWidget *parent)
    : ui::Screen(parent), Text1(new QLineEdit),
      Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2"))),
      modifying_(Module1::xuefeimodify)
{
    setObjectName(QStringLiteral("frmxuefei1"));
    setWindowTitle(QStringLiteral("学费设置"));

    auto *frame = new QGroupBox(QStringLiteral("学费设置"));
    auto *fields = new QGridLayout(frame);
    fields->setVerticalSpacing(10);
    for (size_t i = 0; i < Combo1.size(); ++i) {
        Combo1[i] = new ui::ChoiceBox(ui::ChoiceBox::Editing::Typed);
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        Combo1[i]->setFixedWidth(boxWidth);
        ui::styleEntry(Combo1[i]);
        ui::placeField(fields, QString::fromUtf8(captions[i]), Combo1[i], int(i));
    }
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedWidth(boxWidth);
    ui::styleEntry(Text1);
    ui::placeField(fields, QStringLiteral("学费："), Text1, 4);
    fields->addWidget(new QLabel(QStringLiteral(" 元")), 4, 2);
    auto *framed = new QVBoxLayout;
    framed->addWidget(frame);
    ui::arrangeEntryForm(this, QStringLiteral("学费设置"), framed, {Command1, Command2});

    // Window load: the lists, each for the entries before it, and the semester the month says.
    auto *cascade = new classes::ClassCascade(Combo1[Grade], Combo1[Major], Combo1[Length]);
    cascade->load();
    const semesters::SemesterList terms = semesters::semesterList(semesters::Family::Fee);
    Combo1[Semester]->addItems(terms.labels);
    Combo1[Semester]->choose(terms.preselected);

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &frmxuefei1::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
    watchTypedEntries();
}

void frmxuefei1::startAdding()
{
    modifying_ = false;
    loadedFee_.reset();
    for (ui::ChoiceBox *box : Combo1)
        box->setEnabled(true);
    setWindowTitle(QStringLiteral("添加班级设置"));
    emptyEntries();
}

void frmxuefei1::xuefeiload(const CohortSemester &chosen)
{
    modifying_ = true;
    for (ui::ChoiceBox *box : Combo1)
        box->setEnabled(false);
    Text1->setFocus();
    setWindowTitle(QStringLiteral("修改学费设置"));

    const auto stored = tuition::settingOf(chosen);
    // The fee as stored now, not as the grid shows it: the grid may be older than another save.
    loadedFee_ = stored && stored->fee.typeId() == QMetaType::Double ? std::optional(stored->fee.toDouble())
                                                                     : std::nullopt;
    // Gone since the browser showed it: nothing stands in the boxes, so that a save cannot replace
    // whatever setting the lists would offer first.
    if (!stored) {
        emptyEntries();
        return;
    }
    const QString texts[] = {stored->key.grade, stored->key.major, stored->key.length, stored->key.semester};
    for (size_t i = 0; i < Combo1.size(); ++i)
        Combo1[i]->setEditText(texts[i]);
    Text1->setText(numbers::fieldText(stored->fee));
}

void frmxuefei1::Command1_Click()
{
    if (!entriesAreValid())
        return;
    const tuition::Setting setting{enteredKey(), *numbers::parseAmount(Text1->text())};
    // With the fee left as loaded a modification only writes the row again: its payments still hold.
    const std::optional<double> standing =
        modifying_ && loadedFee_ && Text1->text() == numbers::text(*loadedFee_) ? loadedFee_ : std::nullopt;
    const auto save = [&](bool agreed) {
        return tuition::replaceSetting(setting, agreed ? tuition::Payments::Delete : tuition::Payments::Keep,
                                       standing);
    };
    // A write that did not go through keeps everything typed, and the window open.
    if (!replaceAsking(tuition::replacesPayments(setting.key, standing), replaceConfirmed, save))
        return;
    // Whatever the modify flag says by now (a browser clicked meanwhile has cleared it), the tuition
    // browser shows the rows as saved.
    ui::ScreenRegistry::announceSaved(schema::table::xuefei);
    if (modifying_) {
        closeWindow();
        return;
    }
    emptyEntries();
}

bool frmxuefei1::entriesAreValid()
{
    // Blanks are an entry here: the class check then tells the operator.
    for (size_t i = 0; i < Combo1.size(); ++i) {
        if (Combo1[i]->currentText().isEmpty()) {
            warn(QString::fromUtf8(requiredTexts[i]));
            return false;
        }
    }
    if (Text1->text().isEmpty()) {
        warn(QStringLiteral("学费不能为空！"));
        return false;
    }
    if (!classes::store::cohortHasClass(entry(Grade), entry(Major), entry(Length))) {
        msg::msgbox(QStringLiteral("查无 ") + Combo1[Grade]->currentText() + Combo1[Length]->currentText() +
                        Combo1[Major]->currentText() + QStringLiteral("专业的班， ") +
                        QStringLiteral("请先进行班级设置！"),
                    msg::Icon::None, msg::Buttons::Ok, QStringLiteral("警告"));
        return false;
    }
    // Before the replace question, so that a fee that cannot be stored deletes nothing.
    if (!numbers::parseAmount(Text1->text())) {
        ui::refuse(QStringLiteral("学费必须是数字！"), msg::Icon::Warning, QStringLiteral(" 警告"), Text1);
        return false;
    }
    return true;
}

CohortSemester frmxuefei1::enteredKey() const
{
    return {entry(Grade), entry(Major), entry(Length), entry(Semester)};
}

bool frmxuefei1::replaceConfirmed()
{
    const QString question = QStringLiteral("已存在该班级本学期学费设置和学费记录，") +
                             QStringLiteral("\n\r") + QStringLiteral("继续会导致以上的数据丢失,继续吗？！");
    return msg::msgbox(question, msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告")) ==
           msg::Answer::Ok;
}

void frmxuefei1::emptyEntries()
{
    for (ui::ChoiceBox *box : Combo1)
        box->emptyText();
    Text1->clear();
}

QString frmxuefei1::entry(int index) const
{
    return Combo1[size_t(index)]->currentText().trimmed();
}
