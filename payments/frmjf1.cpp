/*
 * Takes one student's fee payment at the counter and stores it. Class and semester decide the owed
 * amount, which showTuition() keeps in owed_ and shows; the student number decides the earlier
 * debt. The event filter steers the focus from the paid box to "确定", whose gaining the focus works
 * out the debts. Command1_Click() checks the entries, looks the tuition up again, appends the
 * payment, remembers it for the receipt and clears the form for the next student.
 */
#include "payments/frmjf1.h"

#include "classes/classstore.h"
#include "core/module1.h"
#include "core/semesters.h"
#include "core/tablerows.h"
#include "payments/paymentstore.h"
#include "payments/receipt.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/ui/choice.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/fields.h"
#include "platform/ui/guarded.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"
#include "shell/studentnumbers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// The values index Text1 and amountCaptions, and their order carries meaning: those before
// EarlierDebt go into the first frame, and the run from Paid to TotalDebt is what a number that is
// not found clears.
enum Amount { Owed, Paid, Debt, EarlierDebt, TotalDebt };

const char *const amountCaptions[] = {"本学期应交费：", "实际交费：", "本次欠费：", "以上欠费：",
                                      "累计欠费："};

void warn(const QString &text)
{
    msg::msgbox(text, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
}

void warnPaid()
{
    warn(QStringLiteral("已经存在该学生本学期的交费记录！"));
}

// Moving the focus by the keyboard, the mouse or the screen's own steps, not by another window coming
// up or going (a message box, a switch of program).
bool movedWithinTheWindow(const QFocusEvent &event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace

Frmjf1::Frmjf1(QWidget *parent)
    : ui::Screen(parent), Combo1(ui::typedChoice(QStringLiteral("Combo1"))),
      Combo2(ui::typedChoice(QStringLiteral("Combo2"))), Combo4(ui::typedChoice(QStringLiteral("Combo4"))),
      List1(new ui::ChoiceList(this)), Text2(new QLineEdit),
      Command1(ui::namedButton(QStringLiteral("确定"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("取消"), QStringLiteral("Command2"))),
      Command3(ui::namedButton(QStringLiteral("打印收据"), QStringLiteral("Command3")))
{
    setObjectName(QStringLiteral("Frmjf1"));
    setWindowTitle(QStringLiteral("交费"));
    List1->setObjectName(QStringLiteral("List1"));
    ui::styleEntry(List1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    ui::styleEntry(Text2);
    Combo1->setMinimumWidth(230);
    Combo2->setMinimumWidth(230);

    auto *choices = new QGridLayout;
    choices->setHorizontalSpacing(10);
    choices->setVerticalSpacing(8);
    ui::placeField(choices, QStringLiteral("学期："), Combo1, 0);
    ui::placeField(choices, QStringLiteral("班级："), Combo2, 1);
    ui::placeField(choices, QStringLiteral("学号："), Combo4, 2);
    ui::placeField(choices, QStringLiteral("姓名："), Text2, 3);

    const std::array<QGridLayout *, 2> frames{new QGridLayout, new QGridLayout};
    for (int i = 0; i < int(Text1.size()); ++i) {
        auto *box = new QLineEdit;
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Only the paid amount is typed; the other four boxes are filled by the lookups and
        // computeDebts().
        box->setReadOnly(i != Paid);
        ui::styleEntry(box, i == Paid ? ui::EntryText::Plain : ui::EntryText::Red);
        box->setFixedWidth(130);
        ui::acceptOnlyTwoDecimalAmounts(box, ui::DecimalsJudged::OnTextAsItStands);
        box->installEventFilter(this);
        Text1[size_t(i)] = box;
        QGridLayout *frame = frames[i < EarlierDebt ? 0 : 1];
        // Rows start again at 0 in the second frame: EarlierDebt is 3 and lands on row 0,
        // TotalDebt is 4 and lands on row 1.
        const int row = i < EarlierDebt ? i : i - EarlierDebt;
        ui::placeField(frame, QString::fromUtf8(amountCaptions[i]), box, row);
        frame->addWidget(new QLabel(QStringLiteral("元")), row, 2);
    }
    auto *paying = new QGroupBox(QStringLiteral("交费情况"));
    paying->setLayout(frames[0]);
    auto *earlier = new QGroupBox(QStringLiteral("以上欠费"));
    earlier->setLayout(frames[1]);
    auto *amounts = new QHBoxLayout;
    amounts->addWidget(paying);
    amounts->addWidget(earlier, 0, Qt::AlignTop);

    auto *fields = new QVBoxLayout;
    fields->addLayout(choices);
    fields->addLayout(amounts);
    ui::arrangeEntryForm(this, QStringLiteral("交费管理"), fields, {Command1, Command2, Command3});
    Command3->setEnabled(false);

    const std::array<QWidget *, 7> tabOrder{Combo1,   Combo2,   Combo4,  Text1[Paid],
                                            Command1, Command2, Command3};
    for (size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    ui::enterClicks(Command1);
    Command1->installEventFilter(this);

    numbers_ = new StudentNumbers({Combo2, Combo4, List1, Text2}, bbb);
    // Another semester without a tuition setting empties the owed box alone, whereas another class
    // empties all five, since the student shown belonged to the class left.
    connect(Combo1, &ui::ChoiceBox::chosen, this, ui::guarded([this] { tuitionLookup({Owed}); }));
    connect(Combo2, &ui::ChoiceBox::chosen, this, ui::guarded(this, &Frmjf1::classChosen));
    connect(numbers_, &StudentNumbers::chosenFromList, this, ui::guarded([this] {
                Text1[Paid]->setFocus();
                showEarlierDebt();
            }));
    connect(numbers_, &StudentNumbers::takenFromPopup, this, ui::guarded([this](bool found) {
                if (found)
                    showEarlierDebt();
            }));
    connect(numbers_, &StudentNumbers::entered, this, ui::guarded([this](bool found) {
                if (!found) {
                    // Starts at Paid because the owed amount hangs on class and semester, not on
                    // the student, and stays right for the next number tried.
                    for (int i = Paid; i <= TotalDebt; ++i)
                        Text1[size_t(i)]->clear();
                    return;
                }
                showEarlierDebt();
                Text1[Paid]->setFocus();
            }));
    connect(numbers_, &StudentNumbers::left, this, ui::guarded(this, &Frmjf1::showEarlierDebt));
    // The debts shown belong to the number they were looked up for.
    connect(numbers_, &StudentNumbers::typed, this, ui::guarded([this] {
                Text1[EarlierDebt]->clear();
                Text1[TotalDebt]->clear();
            }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmjf1::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
    connect(Command3, &QPushButton::clicked, this, ui::guarded(this, &Frmjf1::Command3_Click));
    watchTypedEntries();
}

void Frmjf1::activated()
{
    List1->hide();
    {
        // The tuition is looked up once, below, for the class and semester the lists end on: the
        // class's choice would look it up for the semester left from before and warn of a setting
        // that the semester chosen next may well have.
        const QScopedValueRollback refilling(refillingLists_, true);
        const QStringList classes = classes::store::classNames();
        Combo2->clear();
        Combo2->addItems(classes);
        Combo2->choose(0);
        const semesters::SemesterList semesters = semesters::semesterList(semesters::Family::Fee);
        Combo1->clear();
        Combo1->addItems(semesters.labels);
        Combo1->choose(semesters.preselected);
    }
    // Must come after the block above: while refillingLists_ is still set, tuitionLookup() does
    // nothing.
    tuitionLookup({Owed, Paid, Debt, EarlierDebt, TotalDebt});
}

void Frmjf1::tuitionLookup(Emptied emptied)
{
    if (!refillingLists_ && !Combo1->currentText().trimmed().isEmpty() &&
        !Combo2->currentText().trimmed().isEmpty())
        showTuition(emptied);
}

bool Frmjf1::showTuition(Emptied emptied)
{
    const std::optional<double> tuition =
        payments::store::tuitionOf(Combo2->currentText().trimmed(), Combo1->currentText().trimmed());
    // Set even when there is no tuition, so that debtOfPayment() never reckons with the amount of
    // the class or semester chosen before.
    owed_ = tuition;
    if (!tuition) {
        warn(QStringLiteral("请先设置该班级的学费！"));
        Command1->setEnabled(false);
        for (int i : emptied)
            Text1[size_t(i)]->clear();
        return false;
    }
    Command1->setEnabled(true);
    Text1[Owed]->setText(numbers::text(*tuition));
    return true;
}

void Frmjf1::classChosen()
{
    numbers_->classChosen();
    tuitionLookup({Owed, Paid, Debt, EarlierDebt, TotalDebt});
}

void Frmjf1::showEarlierDebt()
{
    // A student without a recorded debt shows 0. Both boxes get the same figure because this
    // payment's own debt is added to the total only later, by computeDebts().
    const std::optional<double> debt = payments::store::debtOf(numbers_->number());
    const QString shown = debt ? numbers::text(*debt) : QStringLiteral("0");
    Text1[EarlierDebt]->setText(shown);
    Text1[TotalDebt]->setText(shown);
}

bool Frmjf1::eventFilter(QObject *watched, QEvent *event)
{
    // Reaching "确定" by Tab, mouse or code brings the debts up to date before it can be pressed.
    // Returning false lets the button still handle the event itself.
    if (watched == Command1) {
        if (event->type() == QEvent::FocusIn)
            computeDebts();
        return false;
    }
    auto *box = static_cast<QLineEdit *>(watched);
    // The position in Text1 is the Amount value that Text1_GotFocus() compares with Paid.
    const int index = int(std::find(Text1.begin(), Text1.end(), box) - Text1.begin());
    switch (event->type()) {
    case QEvent::FocusIn:
        if (movedWithinTheWindow(*static_cast<QFocusEvent *>(event)))
            Text1_GotFocus(index);
        break;
    case QEvent::FocusOut:
        // Queued, so that the handler runs from the event loop once the present focus change is
        // over and can then move the focus itself.
        if (movedWithinTheWindow(*static_cast<QFocusEvent *>(event)))
            QMetaObject::invokeMethod(this, &Frmjf1::Text1_LostFocus, Qt::QueuedConnection);
        break;
    case QEvent::KeyPress:
        if (ui::isEnter(*static_cast<QKeyEvent *>(event))) {
            Text1_Enter();
            // Enter ends here: returning true keeps the key from the line edit and whatever would
            // handle it after.
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// Coming into the paid box by keyboard, mouse or code puts the owed amount there again, even over
// an amount typed earlier, unless keepPaid_ is set. The read-only boxes pass the focus straight on
// to "确定".
void Frmjf1::Text1_GotFocus(int index)
{
    numbers_->hidePopup();
    if (index != Paid) {
        Command1->setFocus();
        return;
    }
    if (keepPaid_)
        return;
    // Most students pay what they owe: the owed amount stands ready, typing replaces it.
    Text1[Paid]->setText(Text1[Owed]->text());
    Text1[Paid]->selectAll();
}

void Frmjf1::Text1_LostFocus()
{
    // Where the focus went is known only once it has arrived: a box or button of this window hands it
    // on to "确定", another window keeps it.
    QWidget *focus = QApplication::focusWidget();
    // The amount boxes are left out because Text1_GotFocus() already decides what happens when one
    // of them gets the focus. A disabled "确定" takes no focus, so without a tuition the operator
    // can move on to another class or semester.
    if (Command1->isEnabled() && focus && isAncestorOf(focus) &&
        !std::count(Text1.begin(), Text1.end(), focus))
        Command1->setFocus();
}

void Frmjf1::Text1_Enter()
{
    // Worked out here as well as on the button's FocusIn, because a disabled button does not get
    // the focus and its event would not come.
    computeDebts();
    Command1->setFocus();
}

void Frmjf1::computeDebts()
{
    // With 1200 owed, 1000 paid and an earlier debt of 300, this shows a debt of 200 and a total
    // of 500. The total starts from the earlier debt box each time, so running this twice adds
    // nothing twice.
    const double debt = debtOfPayment();
    Text1[Debt]->setText(numbers::text(debt));
    Text1[TotalDebt]->setText(numbers::text(numbers::val(Text1[EarlierDebt]->text()) + debt));
}

double Frmjf1::debtOfPayment() const
{
    // Uses the looked-up owed_ rather than the owed box's text; with no tuition it counts as 0.
    return numbers::fenDifference(owed_.value_or(0), numbers::val(Text1[Paid]->text()));
}

void Frmjf1::Command1_Click()
{
    // The order matters: the tuition is looked up again only for entries that passed. If it has
    // changed, the click ends here with the new figures on screen, and the operator has to press
    // "确定" again to accept them.
    if (!entriesAreValid() || !owedIsCurrent())
        return;
    // The earlier debt is not stored, but the cumulative debt left on screen must be this student's.
    showEarlierDebt();
    computeDebts();
    const payments::store::Payment payment{.number = numbers_->number(),
                                           .semester = Combo1->currentText().trimmed(),
                                           .paid = *numbers::parseAmount(Text1[Paid]->text()),
                                           .debt = debtOfPayment(),
                                           .date = Clock::today(),
                                           .operatorName = Module1::curuser};
    // A refused write keeps every entry for another try; so does another desk's payment of the
    // student for the semester since the check.
    if (!written(payments::store::appendNewPayment(payment), warnPaid))
        return;
    entriesSaved();
    // Command3_Click() prints from these copies, since the number box is emptied just below and
    // may hold the next student by the time the receipt is asked for.
    savedNumber_ = payment.number;
    savedSemester_ = payment.semester;
    Command3->setEnabled(true);
    Command3->setToolTip(QStringLiteral("打印 %1 %2 的收据").arg(payment.number, payment.semester));
    numbers_->setNumberText(QString());
    // The owed amount stays, as it is still right for the next student of the same class and
    // semester.
    for (int i : {Paid, Debt, EarlierDebt})
        Text1[size_t(i)]->clear();
    // The next student of the queue.
    Combo4->setFocus();
}

void Frmjf1::Command3_Click()
{
    payments::printReceipt(savedNumber_, savedSemester_);
    // The queue goes on with the next student.
    Combo4->setFocus();
}

// Stops at the first check that fails, with the plain entry checks ahead of the class and payment
// lookups. Passing isPaid() is not final: the append in Command1_Click() can still find a payment
// made meanwhile.
bool Frmjf1::entriesAreValid()
{
    const QString number = numbers_->number();
    if (number.isEmpty()) {
        warn(QStringLiteral("学号不能为空！"));
        Combo4->setFocus();
        return false;
    }
    const QString paid = Text1[Paid]->text().trimmed();
    if (paid.isEmpty()) {
        warn(QStringLiteral("交费不能为空！"));
        Text1[Paid]->setFocus();
        return false;
    }
    if (!numbers::parseAmount(paid)) {
        // Held only for the length of the refusal. Left set, it would stop later visits to the box
        // from offering the owed amount.
        keepPaid_ = true;
        ui::refuse(QStringLiteral("交费必须是数字！"), msg::Icon::Warning, QStringLiteral("警告"),
                   Text1[Paid]);
        keepPaid_ = false;
        return false;
    }
    if (!numbers_->checkInClass())
        return false;
    if (payments::store::isPaid(number, Combo1->currentText().trimmed())) {
        warnPaid();
        return false;
    }
    return true;
}

bool Frmjf1::owedIsCurrent()
{
    // Read before showTuition() overwrites the box. If the screen says 1200 and the setting is now
    // 1300, the box changes to 1300, the debts are worked out anew and the result is false; the
    // next click compares 1300 with 1300 and goes on.
    const QString shown = Text1[Owed]->text();
    // What was typed stays; what was reckoned from the old amount goes.
    if (!showTuition({Owed, Debt, TotalDebt}))
        return false;
    if (Text1[Owed]->text() == shown)
        return true;
    computeDebts();
    return false;
}
