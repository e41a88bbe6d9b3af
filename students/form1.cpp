/*
 * Builds the student registration window and saves one student's record, new or changed.
 * Activation runs load1, which copies the mode from Module1::xjmodify into modifying_, refills the
 * class list and then blanks the boxes or loads the chosen student. The confirm button runs
 * entriesAreValid before record turns the boxes into a row, because record relies on both dates
 * being readable. loadedNumber_ links loading to saving: it names the row to change and lets the
 * student keep that number. After a save the window closes when changing and stays open, emptied,
 * when adding.
 */
#include "students/form1.h"

#include "classes/classstore.h"
#include "core/module1.h"
#include "core/schema.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/guarded.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"
#include "students/studentstore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// These values index Text1, Label1 and, up to Enrolment, lineFields, so all must keep the same
// order. Remark has to stay last: it is also the count of one-line boxes, 7, and ends the loop
// that makes them.
enum Box { Number, Name, Birth, Address, Postcode, Phone, Enrolment, Remark };
enum Choice { Sex, ClassName };

// The one-line boxes, Text1(0) to Text1(6).
const ui::EntryField lineFields[] = {{QStringLiteral("学号："), 5},     {QStringLiteral("姓名："), 8},
                                     {QStringLiteral("出生年月：")},    {QStringLiteral("家庭住址："), 30},
                                     {QStringLiteral("邮政编码："), 6}, {QStringLiteral("联系电话："), 12},
                                     {QStringLiteral("入学时间：")}};

} // namespace

Form1::Form1(QWidget *parent)
    : ui::Screen(parent), Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("登记"));

    const ui::EntryArray boxes{.name = QStringLiteral("Text1"), .captionName = QStringLiteral("Label1")};
    for (int i = 0; i < Remark; ++i) {
        const auto [caption, box] = ui::lineEntry(boxes, i, lineFields[i]);
        Text1[size_t(i)] = box;
        Label1[size_t(i)] = caption;
        ui::enterActsAsTab(box);
        // load1 fills this box with today's date for a new student; selecting it on focus lets
        // typing replace the date at once.
        if (i == Enrolment)
            ui::selectAllOnFocus(box);
    }
    // The remark is a multi-line box and so is made apart from the loop, but it takes the next
    // index, 7, and is emptied, checked and saved along with the others.
    const auto [remarkCaption, remark] = ui::textEntry(boxes, Remark, QStringLiteral("备注："));
    remark->setFixedHeight(90);
    Text1[Remark] = remark;
    Label1[Remark] = remarkCaption;
    ui::enterActsAsTab(remark, ui::EnterInBox::BreaksLineThenMovesOn);

    const char *const choiceLabels[] = {"性别：", "班级："};
    std::array<QLabel *, 2> choiceLabel{};
    for (int i = 0; i < int(Combo1.size()); ++i) {
        Combo1[size_t(i)] = new ui::ChoiceBox(ui::ChoiceBox::Editing::Typed);
        Combo1[size_t(i)]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        choiceLabel[size_t(i)] = ui::fieldCaption(QString::fromUtf8(choiceLabels[i]), Combo1[size_t(i)]);
        ui::styleEntry(Combo1[size_t(i)]);
        ui::enterActsAsTab(Combo1[size_t(i)]);
    }
    Combo1[Sex]->addItems({QStringLiteral("女"), QStringLiteral("男")});
    Combo1[ClassName]->setMinimumWidth(180);

    // Read left to right, top to bottom, the boxes come in the order Enter moves through them.
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    // Puts the caption in the given column and the box in the one after it. The address, at column
    // 0 with a span of 3, has its caption in column 0 and its box across columns 1 to 3.
    const auto place = [fields](QLabel *label, QWidget *box, int row, int col, int span = 1) {
        fields->addWidget(label, row, col);
        fields->addWidget(box, row, col + 1, 1, span);
    };
    place(Label1[Number], Text1[Number].widget(), 0, 0);
    place(choiceLabel[Sex], Combo1[Sex], 0, 2);
    place(Label1[Name], Text1[Name].widget(), 1, 0);
    place(choiceLabel[ClassName], Combo1[ClassName], 1, 2);
    place(Label1[Birth], Text1[Birth].widget(), 2, 0);
    place(Label1[Address], Text1[Address].widget(), 3, 0, 3);
    place(Label1[Postcode], Text1[Postcode].widget(), 4, 0);
    place(Label1[Phone], Text1[Phone].widget(), 4, 2);
    place(Label1[Enrolment], Text1[Enrolment].widget(), 5, 0);
    place(Label1[Remark], Text1[Remark].widget(), 6, 0, 3);
    fields->setAlignment(Label1[Remark], Qt::AlignRight | Qt::AlignTop);
    fields->setColumnMinimumWidth(1, 170);
    fields->setColumnMinimumWidth(3, 180);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addSpacing(40);
    buttons->addWidget(Command2);
    buttons->addStretch();

    auto *frame = new QGroupBox;
    auto *inFrame = new QVBoxLayout(frame);
    inFrame->addLayout(fields);
    inFrame->addSpacing(6);
    inFrame->addLayout(buttons);

    auto *heading = new QLabel(QStringLiteral("入学登记"));
    heading->setFont(ui::headingFont());
    heading->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(frame);

    const auto box = [this](Box index) { return Text1[index].widget(); };
    // Alternates between Text1 and Combo1, as the grid rows do: number, sex, name, class. A box
    // added to the grid needs its place here as well, and the array size raised.
    const std::array<QWidget *, 12> tabOrder{box(Number),    Combo1[Sex],  box(Name),     Combo1[ClassName],
                                             box(Birth),     box(Address), box(Postcode), box(Phone),
                                             box(Enrolment), box(Remark),  Command1,      Command2};
    // Comes after the layouts are installed, since setTabOrder needs both widgets to be in the
    // same window.
    for (size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Form1::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
    watchTypedEntries();
}

void Form1::activated()
{
    // Done before loading, so the number box has the focus even when load1 stops early for want of
    // classes.
    Text1[Number].widget()->setFocus();
    load1();
}

void Form1::load1()
{
    // The mode follows the flag even when the class list stops the load: after "档案添加" the window
    // must not go on changing the student it showed.
    modifying_ = Module1::xjmodify;
    // Without classes the load ends here, and the boxes and title keep what they held.
    const QStringList classes = classes::store::classNames();
    if (classes.isEmpty()) {
        msg::msgbox(QStringLiteral("请先设置班级部署！"), msg::Icon::None, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        return;
    }
    Combo1[ClassName]->clear();
    Combo1[ClassName]->addItems(classes);
    // The first class and the first sex are only starting values; loadStudent overwrites both when
    // a student is being changed.
    Combo1[ClassName]->choose(0);
    Combo1[Sex]->choose(0);

    if (!modifying_) {
        setWindowTitle(QStringLiteral("登记"));
        for (int i = Birth; i <= Remark; ++i)
            Text1[size_t(i)].clear();
        // Must follow the loop, which runs from Birth (2) to Remark (7) and so empties the
        // enrolment box too.
        Text1[Enrolment].setText(dates::shortText(Clock::today()));
        Text1[Number].clear();
        Text1[Name].clear();
        return;
    }
    setWindowTitle(QStringLiteral("修改"));
    loadStudent(chosenNumber_);
}

void Form1::loadStudent(const QString &number)
{
    auto student = students::store::studentRecord(number);
    // A student deleted meanwhile leaves the boxes empty, and the required number stops the save.
    const auto field = [&student](const char *column) {
        // A missing student gives an invalid QVariant for each column, which toString turns into
        // an empty text.
        return student ? student->value(QString::fromUtf8(column)) : QVariant();
    };
    Text1[Birth].setText(dates::storedAsShortText(field("出生年月")));
    Text1[Address].setText(field("家庭住址").toString());
    Text1[Postcode].setText(field("邮政编码").toString());
    Text1[Phone].setText(field("联系电话").toString());
    Text1[Enrolment].setText(dates::storedAsShortText(field("入学时间")));
    Text1[Remark].setText(field("备注").toString());
    // Taken from the record, not from the parameter, so it is empty when the student no longer
    // exists. Later edits to the number box leave it alone, which is how a save still finds the
    // row after the number itself was changed.
    loadedNumber_ = field("学号").toString();
    Text1[Number].setText(loadedNumber_);
    Text1[Name].setText(field("姓名").toString());
    Combo1[Sex]->setCurrentText(field("性别").toString());
    Combo1[ClassName]->setCurrentText(field("班级").toString());
}

void Form1::Command1_Click()
{
    // Nothing may be built from the boxes before this passes, because record dereferences both
    // parsed dates without testing them.
    if (!entriesAreValid())
        return;
    // Another desk may have saved the number since the check above. A refused write keeps the
    // entries and claims no success.
    const Saved saved = modifying_ ? students::store::changeStudent(loadedNumber_, record(Blanks::Trimmed))
                                   : students::store::addNewStudent(record(Blanks::AsTyped));
    // The callback handles a number taken in the meantime with the same message as the earlier
    // check. On failure the function returns before the announcement and before any box is
    // cleared.
    if (!written(saved, [this] { refuseTakenNumber(); }))
        return;
    ui::ScreenRegistry::announceSaved(schema::table::xj);
    if (modifying_) {
        closeWindow();
        return;
    }
    // Empties the eight text boxes, the enrolment date included, but not the two choice boxes, so
    // sex and class carry over to the next student.
    for (const ui::Entry &box : Text1)
        box.clear();
    entriesSaved();
}

// Stops at the first problem and passes the box concerned to the refusal. The order is empty boxes
// from number to remark, then a number already in use, then the two dates. All eight text boxes
// are required, even the remark, while the choice boxes are not checked.
bool Form1::entriesAreValid()
{
    const QString title = QStringLiteral("警告");
    for (size_t i = 0; i < Text1.size(); ++i) {
        // Blanks are an entry: only a box without any character is empty.
        if (Text1[i].text().isEmpty()) {
            ui::refuse(Label1[i]->text() + QStringLiteral("不能为空！"), msg::Icon::Warning, title, Text1[i]);
            return false;
        }
    }
    // Trimmed because record trims the number as well: "1001 " is checked as "1001", the form in
    // which it would be stored.
    if (numberIsTaken(Text1[Number].text().trimmed())) {
        refuseTakenNumber();
        return false;
    }
    for (const int date : {Birth, Enrolment}) {
        if (!dates::fromText(Text1[size_t(date)].text())) {
            ui::refuse(QStringLiteral("应输入日期 mm-dd-yy"), msg::Icon::Information, title,
                       Text1[size_t(date)]);
            return false;
        }
    }
    return true;
}

void Form1::refuseTakenNumber()
{
    ui::refuse(QStringLiteral("已经存在该学号的记录,学号不能重复！"), msg::Icon::Warning,
               QStringLiteral("警告"), Text1[Number]);
}

// While student 1001 is being changed, "1001" counts as free without asking the store, whereas
// "1002" is taken if any student has it. When adding, the store is asked for every number.
bool Form1::numberIsTaken(const QString &number) const
{
    // The changed student keeps its own number freely; another student's number would merge two
    // students' scores and payments.
    if (modifying_ && number == loadedNumber_)
        return false;
    return students::store::studentExists(number);
}

// Call only after entriesAreValid has returned true. The boxes parameter affects just the address,
// postcode, phone and remark; number, name, sex and class are trimmed in both modes.
students::store::StudentRow Form1::record(Blanks boxes) const
{
    const auto text = [this](int index) { return Text1[size_t(index)].text(); };
    const auto box = [text, boxes](int index) {
        return boxes == Blanks::Trimmed ? text(index).trimmed() : text(index);
    };
    // The values are matched to StudentRow by position, so their order here must follow that
    // type's.
    return {text(Number).trimmed(),
            text(Name).trimmed(),
            Combo1[Sex]->currentText().trimmed(),
            Combo1[ClassName]->currentText().trimmed(),
            *dates::fromText(text(Birth)),
            box(Address),
            box(Postcode),
            box(Phone),
            *dates::fromText(text(Enrolment)),
            box(Remark)};
}
