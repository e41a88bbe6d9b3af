#include "students/form1.h"

#include "core/module1.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/db/transaction.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"
#include "shell/browser.h"
#include "students/form3.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

enum Box { Number, Name, Birth, Address, Postcode, Phone, Enrolment, Remark };
enum Choice { Sex, ClassName };

const char *const boxLabels[] = {"学号：",     "姓名：",     "出生年月：", "家庭住址：",
                                 "邮政编码：", "联系电话：", "入学时间：", "备注："};
// Entry limits of the one-line boxes; 0 for none.
const int boxLimits[] = {5, 8, 0, 30, 6, 12, 0};

// The whole text is selected whenever the box gets the focus, by mouse as by keyboard. A mouse
// press places the cursor after the focus arrives, so the selection follows once it has.
class SelectAllOnFocus : public QObject
{
public:
    explicit SelectAllOnFocus(QLineEdit *box) : QObject(box), box_(box) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, box_, [box = box_] { box->selectAll(); });
        return false;
    }

private:
    QLineEdit *box_;
};

void selectWhole(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(box))
        lines->selectAll();
}

} // namespace

Form1::Form1(QWidget *parent)
    : ui::Screen(parent), Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("登记"));

    for (int i = 0; i < Remark; ++i) {
        auto *box = new QLineEdit;
        if (boxLimits[i] > 0)
            box->setMaxLength(boxLimits[i]);
        Text1[size_t(i)] = box;
    }
    auto *remark = new QPlainTextEdit;
    remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    remark->setFixedHeight(90);
    Text1[Remark] = remark;
    Text1[Enrolment]->installEventFilter(new SelectAllOnFocus(static_cast<QLineEdit *>(Text1[Enrolment])));
    for (int i = 0; i < int(Text1.size()); ++i) {
        Text1[size_t(i)]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Label1[size_t(i)] = ui::fieldCaption(QString::fromUtf8(boxLabels[i]), Text1[size_t(i)]);
        Label1[size_t(i)]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        ui::styleEntry(Text1[size_t(i)]);
        ui::enterActsAsTab(Text1[size_t(i)],
                           i == Remark ? ui::EnterInBox::BreaksLineThenMovesOn : ui::EnterInBox::MovesOn);
    }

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
    const auto place = [fields](QLabel *label, QWidget *box, int row, int col, int span = 1) {
        fields->addWidget(label, row, col);
        fields->addWidget(box, row, col + 1, 1, span);
    };
    place(Label1[Number], Text1[Number], 0, 0);
    place(choiceLabel[Sex], Combo1[Sex], 0, 2);
    place(Label1[Name], Text1[Name], 1, 0);
    place(choiceLabel[ClassName], Combo1[ClassName], 1, 2);
    place(Label1[Birth], Text1[Birth], 2, 0);
    place(Label1[Address], Text1[Address], 3, 0, 3);
    place(Label1[Postcode], Text1[Postcode], 4, 0);
    place(Label1[Phone], Text1[Phone], 4, 2);
    place(Label1[Enrolment], Text1[Enrolment], 5, 0);
    place(Label1[Remark], Text1[Remark], 6, 0, 3);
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

    const std::array<QWidget *, 12> tabOrder{
        Text1[Number],   Combo1[Sex],  Text1[Name],      Combo1[ClassName], Text1[Birth], Text1[Address],
        Text1[Postcode], Text1[Phone], Text1[Enrolment], Text1[Remark],     Command1,     Command2};
    for (size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
}

QString Form1::text(int index) const
{
    if (auto *lines = qobject_cast<const QPlainTextEdit *>(Text1[size_t(index)]))
        return lines->toPlainText();
    return static_cast<const QLineEdit *>(Text1[size_t(index)])->text();
}

void Form1::setText(int index, const QString &text)
{
    if (auto *lines = qobject_cast<QPlainTextEdit *>(Text1[size_t(index)]))
        lines->setPlainText(text);
    else
        static_cast<QLineEdit *>(Text1[size_t(index)])->setText(text);
}

void Form1::activated()
{
    Text1[Number]->setFocus();
    load1();
}

void Form1::load1()
{
    // The mode follows the flag even when the class list stops the load: after "档案添加" the window
    // must not go on changing the student it showed.
    modifying_ = Module1::xjmodify;
    auto classes = Module1::runsql(db::Query("select DISTINCT 班级 from class order by 班级"));
    if (!classes || classes->eof()) {
        msg::msgbox(QStringLiteral("请先设置班级部署！"), msg::Icon::None, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        return;
    }
    Combo1[ClassName]->clear();
    for (; !classes->eof(); classes->moveNext())
        Combo1[ClassName]->addItem(classes->text(0));
    Combo1[ClassName]->choose(0);
    Combo1[Sex]->choose(0);

    if (!modifying_) {
        setWindowTitle(QStringLiteral("登记"));
        for (int i = Birth; i <= Remark; ++i)
            setText(i, QString());
        setText(Enrolment, dates::shortText(Clock::today()));
        setText(Number, QString());
        setText(Name, QString());
        return;
    }
    setWindowTitle(QStringLiteral("修改"));
    const Form3 *list = ui::ScreenRegistry::find<Form3>();
    loadStudent(list ? browser::selectedCell(list->MSF1, 1) : QString());
}

void Form1::loadStudent(const QString &number)
{
    auto student = Module1::runsql(db::Query(QStringLiteral("select * from xj where 学号 = ?"), {number}));
    // A student deleted meanwhile leaves the boxes empty, and the required number stops the save.
    const auto field = [&student](const char *column) {
        return student ? student->value(QString::fromUtf8(column)) : QVariant();
    };
    setText(Birth, dates::storedAsShortText(field("出生年月")));
    setText(Address, field("家庭住址").toString());
    setText(Postcode, field("邮政编码").toString());
    setText(Phone, field("联系电话").toString());
    setText(Enrolment, dates::storedAsShortText(field("入学时间")));
    setText(Remark, field("备注").toString());
    loadedNumber_ = field("学号").toString();
    setText(Number, loadedNumber_);
    setText(Name, field("姓名").toString());
    Combo1[Sex]->setCurrentText(field("性别").toString());
    Combo1[ClassName]->setCurrentText(field("班级").toString());
}

void Form1::Command1_Click()
{
    if (!entriesAreValid())
        return;
    // A refused write keeps the entries and claims no success.
    if (modifying_) {
        if (changeStudent())
            closeWindow();
        return;
    }
    if (!appendStudent(record(Blanks::AsTyped)))
        return;
    for (int i = 0; i < int(Text1.size()); ++i)
        setText(i, QString());
}

bool Form1::entriesAreValid()
{
    for (int i = 0; i < int(Text1.size()); ++i) {
        // Blanks are an entry: only a box without any character is empty.
        if (text(i).isEmpty()) {
            refuse(Label1[size_t(i)]->text() + QStringLiteral("不能为空！"), msg::Icon::Warning, i);
            return false;
        }
    }
    if (numberIsTaken(text(Number).trimmed())) {
        refuse(QStringLiteral("已经存在该学号的记录,学号不能重复！"), msg::Icon::Warning, Number);
        return false;
    }
    for (const int date : {Birth, Enrolment}) {
        if (!dates::fromText(text(date))) {
            refuse(QStringLiteral("应输入日期 mm-dd-yy"), msg::Icon::Information, date);
            return false;
        }
    }
    return true;
}

bool Form1::numberIsTaken(const QString &number) const
{
    // The changed student keeps its own number freely; another student's number would merge two
    // students' scores and payments.
    if (modifying_ && number == loadedNumber_)
        return false;
    return studentExists(number);
}

bool Form1::studentExists(const QString &number)
{
    auto holder = Module1::runsql(db::Query(QStringLiteral("select 学号 from xj where 学号 = ?"), {number}));
    return holder && !holder->eof();
}

void Form1::refuse(const QString &message, msg::Icon icon, int field)
{
    msg::msgbox(message, icon, msg::Buttons::Ok, QStringLiteral("警告"));
    Text1[size_t(field)]->setFocus();
    selectWhole(Text1[size_t(field)]);
}

QVariantList Form1::record(Blanks boxes) const
{
    const auto box = [this, boxes](int index) {
        return boxes == Blanks::Trimmed ? text(index).trimmed() : text(index);
    };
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

bool Form1::appendStudent(const QVariantList &values)
{
    auto students = Module1::runsql(db::Query("select * from xj"));
    if (!students)
        return false;
    students->addNew();
    for (int i = 0; i < int(values.size()); ++i)
        students->setValue(i, values[i]);
    return students->write();
}

bool Form1::changeStudent()
{
    const QVariantList values = record(Blanks::Trimmed);
    const QString newNumber = values.first().toString();
    // The scores and payments follow the number only when the record itself was changed.
    db::Transaction transaction;
    // Deleted meanwhile (by another window or another program): what the operator typed is kept as
    // a new record rather than lost.
    if (!studentExists(loadedNumber_))
        return appendStudent(values) && transaction.commit();
    Module1::runsql(
        db::Query(QStringLiteral("update xj set 学号 = ?, 姓名 = ?, 性别 = ?, 班级 = ?, 出生年月 = ?, "
                                 "家庭住址 = ?, 邮政编码 = ?, 联系电话 = ?, 入学时间 = ?, 备注 = ? "
                                 "where 学号 = ?"),
                  values + QVariantList{loadedNumber_}));
    Module1::runsql(
        db::Query(QStringLiteral("update cj set 学号 = ? where 学号 = ?"), {newNumber, loadedNumber_}));
    Module1::runsql(
        db::Query(QStringLiteral("update jf set 学号 = ? where 学号 = ?"), {newNumber, loadedNumber_}));
    return transaction.commit();
}
