/*
 * Builds the window in which a plan is put together, and stores that plan for one cohort and
 * semester. The constructor lays out the widgets, hands the first three boxes to the cascade,
 * connects the buttons and then loads the data. Courses move as texts between List1 and List2,
 * leaving one as they enter the other, so the two lists together hold the catalogue as loaded.
 * Command1_Click turns the boxes into a key and the whole of List2 into the plan, and asks before
 * overwriting a stored one.
 */
#include "courses/frmclasskecheng1.h"

#include "classes/classcascade.h"
#include "core/rights.h"
#include "core/semesters.h"
#include "courses/planstore.h"
#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

// Indexed like Combo1, so the order here must match the boxes' use: 0 to 2 go to the cascade and,
// with 3, into the key.
const char *const boxCaptions[] = {"年级：", "专业：", "年制：", "学期："};
constexpr int semesterBox = 3;

QPushButton *pictureButton(const QIcon &picture, const QString &name, const QString &meaning)
{
    auto *button = ui::namedButton(QString(), name);
    button->setIcon(picture);
    button->setIconSize(QSize(32, 32));
    // The button shows a picture and no text, so the accessible name and the tooltip carry its
    // meaning.
    button->setAccessibleName(meaning);
    button->setToolTip(meaning);
    return button;
}

ui::ChoiceList *courseList(const QString &name, const QString &caption)
{
    auto *list = new ui::ChoiceList(ui::ChoiceList::Marks::CheckBoxes);
    list->setObjectName(name);
    list->setAccessibleName(caption);
    list->setFixedSize(ui::twipsToPixels(QSize(2600, 3600), list));
    ui::styleEntry(list);
    return list;
}

// Walks the list from the top: every checked course goes to the end of the other list, unchecked
// there; the courses left keep their order.
void moveChecked(ui::ChoiceList *from, ui::ChoiceList *to)
{
    // The row advances only past an unchecked course, because taking an item out shifts the next
    // one into its place. With A and B checked and C not, A goes from row 0, then B, by now also
    // at row 0, and C stays.
    for (int row = 0; row < from->count();) {
        if (from->item(row)->checkState() != Qt::Checked) {
            ++row;
            continue;
        }
        // The text is copied while the item still exists; takeItem hands the item over, so it has
        // to be deleted here.
        to->addItem(from->item(row)->text());
        delete from->takeItem(row);
    }
}

QStringList entries(const ui::ChoiceList *list)
{
    QStringList texts;
    // Check marks play no part: every course in the list is taken.
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text().trimmed();
    return texts;
}

} // namespace

Frmclasskecheng1::Frmclasskecheng1(QWidget *parent)
    : ui::Screen(parent), List1(courseList(QStringLiteral("List1"), QStringLiteral("所有科目"))),
      List2(courseList(QStringLiteral("List2"), QStringLiteral("所选科目"))),
      Command3(
          pictureButton(ui::moveRightIcon(), QStringLiteral("Command3"), QStringLiteral("选入所选科目"))),
      Command4(pictureButton(ui::moveLeftIcon(), QStringLiteral("Command4"), QStringLiteral("退回所有科目"))),
      Command1(ui::namedButton(QStringLiteral("确定设置"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消设置"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Frmclasskecheng1"));
    setWindowTitle(QStringLiteral("班级课程设置"));

    auto *boxes = new QGridLayout;
    for (size_t i = 0; i < Combo1.size(); ++i) {
        Combo1[i] = new ui::ChoiceBox(ui::ChoiceBox::Editing::Typed);
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        Combo1[i]->setMinimumWidth(ui::twipsToPixels(i == semesterBox ? 3000 : 2000, this));
        ui::styleEntry(Combo1[i]);
        // Two boxes to a line: box 2 lands in row 1, column 0, and the semester box beside it in
        // column 1.
        boxes->addWidget(ui::captionFrame(QString::fromUtf8(boxCaptions[i]), Combo1[i]), int(i) / 2,
                         int(i) % 2);
    }

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(Command3);
    moves->addSpacing(24);
    moves->addWidget(Command4);
    moves->addStretch();
    auto *lists = new QHBoxLayout;
    lists->addWidget(ui::captionFrame(QStringLiteral("所有科目"), List1));
    lists->addLayout(moves);
    lists->addWidget(ui::captionFrame(QStringLiteral("所选科目"), List2));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addSpacing(24);
    buttons->addWidget(Command2);
    buttons->addStretch();

    QGroupBox *frame = ui::headingFrame(QStringLiteral("班级课程设置"));
    auto *content = new QVBoxLayout(frame);
    content->setSpacing(12);
    content->addLayout(boxes);
    content->addLayout(lists);
    content->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(frame);

    // Made after the loop, since the boxes are null until then.
    cascade_ = new classes::ClassCascade(Combo1[0], Combo1[1], Combo1[2]);
    connect(Command3, &QPushButton::clicked, this, ui::guarded(this, &Frmclasskecheng1::Command3_Click));
    connect(Command4, &QPushButton::clicked, this, ui::guarded(this, &Frmclasskecheng1::Command4_Click));
    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmclasskecheng1::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);

    // Comes last, as it uses the cascade and fills the boxes and lists made above.
    load();
}

void Frmclasskecheng1::load()
{
    cascade_->load();
    const semesters::SemesterList semesters = semesters::semesterList(semesters::Family::Course);
    Combo1[semesterBox]->addItems(semesters.labels);
    Combo1[semesterBox]->choose(semesters.preselected);

    List1->clear();
    List2->clear();
    List1->addItems(courses::catalogue());
    // Over an empty catalogue both buttons stay as they were made, enabled.
    if (List1->count() == 0)
        return;
    // List2 has just been emptied, so a filled catalogue leaves Command3 enabled and Command4
    // disabled.
    Command3->setEnabled(List1->count() > 0);
    Command4->setEnabled(List2->count() > 0);
}

void Frmclasskecheng1::Command3_Click()
{
    moveChecked(List1, List2);
    // This move can only shrink List1 and only fill List2, so one test for each button is enough.
    if (List1->count() == 0)
        Command3->setEnabled(false);
    if (List2->count() > 0)
        Command4->setEnabled(true);
}

void Frmclasskecheng1::Command4_Click()
{
    moveChecked(List2, List1);
    if (List1->count() > 0)
        Command3->setEnabled(true);
    if (List2->count() == 0)
        Command4->setEnabled(false);
}

void Frmclasskecheng1::Command1_Click()
{
    const CohortSemester key{Combo1[0]->currentText().trimmed(), Combo1[1]->currentText().trimmed(),
                             Combo1[2]->currentText().trimmed(),
                             Combo1[semesterBox]->currentText().trimmed()};
    if (!rights::passesReadonlyCheck(4, rights::Change::Add))
        return;
    if (List2->count() == 0) {
        msg::msgbox(QStringLiteral("你还没有选择课程！"), msg::Icon::Information, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        return;
    }
    // Keep stands for a key where no plan was found. Delete is set only after the operator answers
    // Ok; any other answer returns with the stored plan and scores untouched.
    courses::Scores scores = courses::Scores::Keep;
    if (courses::isPlanned(key)) {
        if (msg::msgbox(QStringLiteral(
                            "已存在该班级本学期课程设置和成绩记录，\n\r继续会导致以上的成绩丢失,继续吗？！"),
                        msg::Icon::Warning, msg::Buttons::OkCancel,
                        QStringLiteral("警告")) != msg::Answer::Ok)
            return;
        scores = courses::Scores::Delete;
    }
    // One transaction: the old plan and its scores go only together with the new plan coming in.
    if (!courses::replacePlan({key, entries(List2)}, scores))
        return;
    msg::msgbox(QStringLiteral("课程设置成功！"), msg::Icon::Information, msg::Buttons::Ok,
                QStringLiteral("提示"));
}
