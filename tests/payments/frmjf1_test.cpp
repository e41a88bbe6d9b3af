/*
 * Drives the payment window as an operator would and checks its boxes, focus, warnings and the
 * rows stored in jf. The fixture PaymentEntry opens the window through the main window's menu
 * choice and keeps a pointer to it, which the other helpers use, so open must come first in a
 * test. Most tests then enter a student number, type the paid amount and save, with an expected
 * warning scripted before the step that raises it. Parameterized suites derived from the fixture
 * repeat one course of steps for several dates or inputs.
 */
#include "tests/payments/paymentschool.h"

#include "core/module1.h"
#include "payments/frmjf1.h"
#include "platform/clock.h"
#include "platform/ui/choice.h"
#include "shell/mdiform1.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>
#include <string>

namespace {

// Positions in Text1, in the order amounts() returns them; the lists of five texts compared below
// rely on this order.
enum Amount { Owed, Paid, Debt, EarlierDebt, TotalDebt };

class PaymentEntry : public PaymentSchool
{
protected:
    // Serves both to open the window and to come back to it, since it repeats the menu choice and
    // looks the window up again. The result is null if no such window is registered.
    Frmjf1 *open()
    {
        main->choose(QStringLiteral("jiaofeiadd"));
        form = ui::ScreenRegistry::find<Frmjf1>();
        return form;
    }

    QString amount(int index) const { return form->Text1[size_t(index)]->text(); }
    QStringList amounts() const
    {
        QStringList texts;
        for (const QLineEdit *box : form->Text1)
            texts << box->text();
        return texts;
    }
    QStringList popup() const
    {
        QStringList texts;
        for (int i = 0; i < form->List1->count(); ++i)
            texts << form->List1->item(i)->text();
        return texts;
    }

    // Types the number and presses Enter, as at the counter.
    void enterNumber(const char *number)
    {
        op::retype(form->Combo4->lineEdit(), QString::fromLatin1(number));
        QTest::keyClick(form->Combo4, Qt::Key_Return);
    }
    void typePaid(const char *paid)
    {
        // The old text is selected so that the keys replace it. Real key presses pass through the
        // box's key filter, which setText would go around.
        form->Text1[Paid]->setFocus();
        form->Text1[Paid]->selectAll();
        QTest::keyClicks(form->Text1[Paid], QString::fromLatin1(paid));
    }

    // Not owned here, and null until open has run. It is not reset when the window closes.
    Frmjf1 *form = nullptr;
};

struct MonthCase
{
    const char *name;
    QDate today;
    const char *preselected;

    // GoogleTest finds this by argument lookup and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const MonthCase &c, std::ostream *os) { *os << c.name; }
};

class MonthRule : public PaymentEntry, public testing::WithParamInterface<MonthCase>
{
};

TEST_P(MonthRule, PreselectsTheTermInProgressAmongSixFeeTerms)
{
    // The date must be fixed before opening, because the window preselects its semester from it.
    Clock::setFixed(QDateTime(GetParam().today, QTime(9, 0)));
    ScriptedMessages messages;
    open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Combo1->count(), 6);
    EXPECT_EQ(form->Combo1->currentText(), u8(GetParam().preselected));
    // The list begins with a first term that moves with the date: 2006---2007 in October 2007, but
    // 2007---2008 in March 2008, when the second term of that same school year is preselected.
    EXPECT_EQ(form->Combo1->itemText(0), GetParam().today.year() == 2007 ? u8("2006---2007年度第一学期")
                                                                         : u8("2007---2008年度第一学期"));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    PaymentEntry, MonthRule,
    testing::Values(MonthCase{"October2007", QDate(2007, 10, 15), "2007---2008年度第一学期"},
                    MonthCase{"March2008", QDate(2008, 3, 3), "2007---2008年度第二学期"}),
    [](const testing::TestParamInfo<MonthCase> &named) { return std::string(named.param.name); });

TEST_F(PaymentEntry, OpensOnTheFirstClassAndItsFirstStudentReadyToPay)
{
    // The last two amounts are the paid sum and the debt stored with it. That debt of 300 shows as
    // both the earlier and the total debt, as nothing has been paid for the current term yet.
    addPayment("2006001", "2006---2007年度第二学期", 2200, 300, "2007-03-01");
    ScriptedMessages noMessage;
    open();
    EXPECT_EQ(form->windowTitle(), u8("交费"));
    EXPECT_EQ(form->Combo2->currentText(), u8("计算机1班"));
    EXPECT_EQ(form->Combo4->count(), 4);
    EXPECT_EQ(form->Combo4->currentText(), u8("2006001"));
    EXPECT_EQ(form->Text2->text(), u8("张伟"));
    // The paid box took the focus before the semester, and with it the owed amount, was chosen.
    EXPECT_EQ(amounts(), QStringList({u8("2500"), QString(), QString(), u8("300"), u8("300")}));
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[Paid]);
    EXPECT_TRUE(form->List1->isHidden());
}

// The class list of every window that offers all classes: by pinyin (ji, qi, shu, zao); by character
// code 数控 and 汽修 would come before 计算机.
TEST_F(PaymentEntry, ClassesAreOfferedInPinyinOrder)
{
    // Added in the reverse of their expected order, so that a list in order of insertion would
    // fail too.
    addClass("2006级", "数控1班", "数控");
    addClass("2006级", "汽修1班", "汽修");
    ScriptedMessages noMessage;
    open();
    EXPECT_EQ(op::entries(form->Combo2), textsOf({"计算机1班", "汽修1班", "数控1班", "造价1班"}));
    EXPECT_EQ(form->Combo2->currentText(), u8("计算机1班"));
}

TEST_F(PaymentEntry, ReturningToTheWindowResetsClassStudentAndSemester)
{
    open();
    // Semester and student are both moved off their opening values, so the checks after the return
    // can tell a reset from a leftover.
    form->Combo1->choose(3);
    enterNumber("2006003");
    // Another child window takes the front, then the operator comes back.
    bringAnotherChildForward();
    ScriptedMessages noMessage;
    open();
    EXPECT_EQ(form->Combo1->count(), 6);
    EXPECT_EQ(form->Combo1->currentText(), u8("2007---2008年度第一学期"));
    EXPECT_EQ(form->Combo2->currentText(), u8("计算机1班"));
    EXPECT_EQ(form->Combo4->currentText(), u8("2006001"));
    EXPECT_EQ(form->Text2->text(), u8("张伟"));
}

// The semester left from before has no setting; the one activation preselects has.
TEST_F(PaymentEntry, ReturningAfterASemesterWithoutSettingWarnsOfNothing)
{
    open();
    {
        // The block ends this script before the next one begins, so the warning is expected for
        // this choice alone and not for the return to the window.
        ScriptedMessages messages;
        messages.expectWarning(u8("请先设置该班级的学费！"));
        form->Combo1->choose(0);
    }
    bringAnotherChildForward();
    ScriptedMessages noMessage;
    open();
    EXPECT_EQ(form->Combo1->currentText(), u8("2007---2008年度第一学期"));
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_EQ(amount(Owed), u8("2500"));
}

TEST_F(PaymentEntry, ASemesterWithoutSettingEmptiesOnlyTheOwedAmount)
{
    open();
    typePaid("2000");
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("请先设置该班级的学费！"));
        // Entry 0 is the first term of 2006---2007, which has no fee setting. Only the owed amount
        // depends on it, so the typed 2000 and the earlier debt of 0 must survive.
        form->Combo1->choose(0);
    }
    EXPECT_FALSE(form->Command1->isEnabled());
    EXPECT_EQ(amount(Owed), QString());
    EXPECT_EQ(amount(Paid), u8("2000"));
    EXPECT_EQ(amount(EarlierDebt), u8("0"));
    {
        ScriptedMessages noMessage;
        // Choosing a semester that has a setting must undo the block: saving is enabled and the
        // owed amount comes back.
        form->Combo1->choose(2);
    }
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_EQ(amount(Owed), u8("2500"));
}

TEST_F(PaymentEntry, AClassWithoutSettingEmptiesAllFiveAmountsAndDisablesSaving)
{
    open();
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("请先设置该班级的学费！"));
        form->Combo2->chooseText(u8("造价1班"));
    }
    EXPECT_FALSE(form->Command1->isEnabled());
    // QStringList(5) is a list of five empty strings, one for each amount box.
    EXPECT_EQ(amounts(), QStringList(5));
    // The missing setting blocks only the money side; the first student of the new class is still
    // chosen and named.
    EXPECT_EQ(form->Combo4->currentText(), u8("2006101"));
    EXPECT_EQ(form->Text2->text(), u8("刘洋"));
}

TEST_F(PaymentEntry, AClassWithoutStudentsEmptiesTheNumbersAndTheName)
{
    addClass("2006级", "计算机2班", "计算机");
    open();
    ScriptedMessages noMessage;
    // The first class's student was showing, so number and name must be cleared and not left over
    // from that class.
    form->Combo2->chooseText(u8("计算机2班"));
    EXPECT_EQ(form->Combo4->count(), 0);
    EXPECT_EQ(form->Text2->text(), QString());
}

TEST_F(PaymentEntry, DebtsOfThisPaymentAndAltogetherAreShownAndTheRowIsAppended)
{
    addPayment("2006002", "2006---2007年度第二学期", 2100, 300, "2007-03-01");
    open();
    ScriptedMessages noMessage;
    enterNumber("2006002");
    EXPECT_EQ(form->Text2->text(), u8("王芳"));
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[Paid]);
    typePaid("2000");
    QTest::keyClick(form->Text1[Paid], Qt::Key_Return);
    // Enter in the paid box works out the debts: 2500 owed less 2000 paid leaves 500, and the
    // earlier 300 makes 800 altogether.
    EXPECT_EQ(amount(Debt), u8("500"));
    EXPECT_EQ(amount(TotalDebt), u8("800"));
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);

    QTest::keyClick(form->Command1, Qt::Key_Return);

    EXPECT_EQ(payments("2006002").last(),
              QStringList({u8("2006002"), u8("2007---2008年度第一学期"), u8("2000"), u8("500"),
                           u8("2007-10-15"), u8("cashier")}));
    // After a save the number, paid, debt and earlier debt are cleared for the next student, while
    // semester, class, owed amount, name and total debt stay. The focus returns to the number box.
    EXPECT_EQ(form->Combo4->currentText(), QString());
    EXPECT_EQ(amounts(), QStringList({u8("2500"), QString(), QString(), QString(), u8("800")}));
    EXPECT_EQ(form->Text2->text(), u8("王芳"));
    EXPECT_EQ(form->Combo1->currentText(), u8("2007---2008年度第一学期"));
    EXPECT_EQ(form->Combo2->currentText(), u8("计算机1班"));
    EXPECT_EQ(QApplication::focusWidget(), form->Combo4);
}

TEST_F(PaymentEntry, APaymentAboveTheOwedAmountStoresANegativeDebt)
{
    open();
    ScriptedMessages noMessage;
    enterNumber("2006003");
    typePaid("2600");
    // Saved without Enter in the paid box, and the row must still hold the computed debt: 2500
    // less 2600 is -100.
    op::click(form->Command1);
    EXPECT_EQ(payments("2006003"),
              rowsOf({{"2006003", "2007---2008年度第一学期", "2600", "-100", "2007-10-15", "cashier"}}));
}

TEST_F(PaymentEntry, AfterASaveTheNextStudentShowsItsOwnEarlierDebt)
{
    addPayment("2006010", "2006---2007年度第二学期", 2300, 100, "2007-03-01");
    open();
    ScriptedMessages noMessage;
    enterNumber("2006003");
    typePaid("2000");
    op::click(form->Command1);
    enterNumber("2006010");
    EXPECT_EQ(form->Text2->text(), u8("赵磊"));
    // The first save leaves a debt of 500 for 2006003. The next student must show only the stored
    // 100, in both boxes, with nothing carried over.
    EXPECT_EQ(amount(EarlierDebt), u8("100"));
    EXPECT_EQ(amount(TotalDebt), u8("100"));
}

struct MalformedCase
{
    const char *name;
    const char *paid;

    friend void PrintTo(const MalformedCase &c, std::ostream *os) { *os << c.name; }
};

class MalformedPaid : public PaymentEntry, public testing::WithParamInterface<MalformedCase>
{
};

TEST_P(MalformedPaid, IsRefusedAtSaveAndKeptInTheBox)
{
    open();
    enterNumber("2006001");
    // Pasted, or typed: the key filter lets a second point through.
    form->Text1[Paid]->setText(QString::fromLatin1(GetParam().paid));
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("交费必须是数字！"));
        op::click(form->Command1);
    }
    // No payment was added beforehand, so a count of 0 proves that the refused save wrote nothing.
    // The text stays in the focused box for the operator to correct.
    EXPECT_EQ(count(QStringLiteral("jf")), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[Paid]);
    EXPECT_EQ(amount(Paid), QString::fromLatin1(GetParam().paid));
}

INSTANTIATE_TEST_SUITE_P(PaymentEntry, MalformedPaid,
                         testing::Values(MalformedCase{"TwoPoints", "12.5.3"},
                                         MalformedCase{"Letters", "2ooo"}, MalformedCase{"Sign", "-100"},
                                         MalformedCase{"OnlyAPoint", "."}),
                         [](const testing::TestParamInfo<MalformedCase> &named) {
                             return std::string(named.param.name);
                         });

TEST_F(PaymentEntry, TheKeyFilterKeepsTwoDecimalsAndNoLetters)
{
    open();
    enterNumber("2006001");
    typePaid("12.5");
    // Typed without selecting first, so the digit is appended and makes the second decimal.
    QTest::keyClicks(form->Text1[Paid], QStringLiteral("5"));
    EXPECT_EQ(amount(Paid), u8("12.55"));
    // Each key is judged alone: 9 would be a third decimal, and the minus sign and the letter are
    // not accepted at all.
    QTest::keyClicks(form->Text1[Paid], QStringLiteral("9-a"));
    EXPECT_EQ(amount(Paid), u8("12.55"));
}

struct EmptyCase
{
    const char *name;
    const char *number;
    const char *paid;
    const char *message;

    friend void PrintTo(const EmptyCase &c, std::ostream *os) { *os << c.name; }
};

class RequiredEntries : public PaymentEntry, public testing::WithParamInterface<EmptyCase>
{
};

TEST_P(RequiredEntries, AreNamedAndNothingIsWritten)
{
    open();
    enterNumber("2006001");
    form->Text1[Paid]->setText(QString::fromLatin1(GetParam().paid));
    // Sets the number without Enter, after the student was already found, so the save itself has
    // to check the text now in the box.
    form->Combo4->setEditText(QString::fromLatin1(GetParam().number));
    {
        ScriptedMessages messages;
        messages.expectWarning(u8(GetParam().message));
        op::click(form->Command1);
    }
    EXPECT_EQ(count(QStringLiteral("jf")), 0);
}

// Only the first case has two faults, a blank number and an empty payment, and shows that the
// number is named first. Blanks count as empty. 2006101 belongs to another class and 2009999 to
// nobody, yet both get the same warning.
INSTANTIATE_TEST_SUITE_P(
    PaymentEntry, RequiredEntries,
    testing::Values(EmptyCase{"NumberFirst", "  ", "", "学号不能为空！"},
                    EmptyCase{"ThenPaid", "2006001", "  ", "交费不能为空！"},
                    EmptyCase{"ThenTheClassStudent", "2006101", "2000", "该班级不存在该学生记录！"},
                    EmptyCase{"ThenUnknownNumbers", "2009999", "2000", "该班级不存在该学生记录！"}),
    [](const testing::TestParamInfo<EmptyCase> &named) { return std::string(named.param.name); });

TEST_F(PaymentEntry, AStudentOfAnotherClassIsHandedBackSelected)
{
    open();
    enterNumber("2006001");
    form->Combo4->setEditText(u8("2006101"));
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("该班级不存在该学生记录！"));
        op::click(form->Command1);
    }
    EXPECT_EQ(QApplication::focusWidget(), form->Combo4);
    // The refused number is left selected, so the next typing replaces it.
    EXPECT_EQ(form->Combo4->lineEdit()->selectedText(), u8("2006101"));
}

TEST_F(PaymentEntry, ASecondPaymentForTheSemesterIsRefused)
{
    open();
    ScriptedMessages messages;
    enterNumber("2006001");
    typePaid("2000");
    op::click(form->Command1);
    enterNumber("2006001");
    typePaid("500");
    // Scripted only now, because the first save must go through without a warning. The row checked
    // below is still the first payment, 2000 with 500 owing.
    messages.expectWarning(u8("已经存在该学生本学期的交费记录！"));
    op::click(form->Command1);
    EXPECT_EQ(payments("2006001"),
              rowsOf({{"2006001", "2007---2008年度第一学期", "2000", "500", "2007-10-15", "cashier"}}));
}

TEST_F(PaymentEntry, ASemesterTypedOverTheChosenOneShowsItsAmountsAndWritesNothing)
{
    open();
    ScriptedMessages noMessage;
    enterNumber("2006001");
    typePaid("2000");
    // Typed with a blank before it, the text is no entry of the list and raises no choice: the owed
    // amount on screen is still the first term's.
    op::retype(form->Combo1->lineEdit(), u8(" 2007---2008年度第二学期"));
    // This first click finds that the semester on screen has changed, so it only refreshes the
    // amounts: the second term owes 2400, and less the typed 2000 that leaves 400. The operator
    // sees the new figures before anything is stored.
    op::click(form->Command1);
    EXPECT_EQ(count(QStringLiteral("jf")), 0);
    EXPECT_EQ(amount(Owed), u8("2400"));
    EXPECT_EQ(amount(Paid), u8("2000"));
    EXPECT_EQ(amount(Debt), u8("400"));
    EXPECT_EQ(amount(TotalDebt), u8("400"));

    // The second click meets amounts that already belong to the typed semester and writes the row,
    // with the semester stored without its leading blank.
    op::click(form->Command1);
    EXPECT_EQ(payments("2006001"),
              rowsOf({{"2006001", "2007---2008年度第二学期", "2000", "400", "2007-10-15", "cashier"}}));

    // The typed semester stays for the next student; the save took it, and quitting loses nothing.
    main->close();
    op::settle();
    EXPECT_TRUE(main.isNull());
}

TEST_F(PaymentEntry, ATypedSemesterWithoutSettingIsToldAtSaveAndWritesNothing)
{
    open();
    enterNumber("2006001");
    typePaid("2000");
    op::retype(form->Combo1->lineEdit(), u8("2008---2009年度第一学期"));
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("请先设置该班级的学费！"));
        op::click(form->Command1);
    }
    EXPECT_EQ(count(QStringLiteral("jf")), 0);
    // The typed semester ends in the same state as a chosen one without a setting: saving is
    // disabled, the owed amount is empty and the payment is kept.
    EXPECT_FALSE(form->Command1->isEnabled());
    EXPECT_EQ(amount(Owed), QString());
    EXPECT_EQ(amount(Paid), u8("2000"));
}

TEST_F(PaymentEntry, ANumberTypedAfterAnotherStudentsEmptiesTheNameAndDebts)
{
    addPayment("2006002", "2006---2007年度第二学期", 2100, 300, "2007-03-01");
    open();
    ScriptedMessages noMessage;
    enterNumber("2006002");
    ASSERT_EQ(amount(EarlierDebt), u8("300"));
    // Another class's number is no entry of the number list: leaving the box chooses nothing.
    op::retype(form->Combo4->lineEdit(), QStringLiteral("2006101"));
    QTest::keyClick(form->Combo4, Qt::Key_Tab);
    // Name and debts of 2006002 must not stand beside a number that is not hers.
    EXPECT_EQ(form->Text2->text(), QString());
    EXPECT_EQ(amount(EarlierDebt), QString());
    EXPECT_EQ(amount(TotalDebt), QString());
}

TEST_F(PaymentEntry, ANumberOfTheListTypedAndLeftIsChosenWithItsOwnNameAndDebts)
{
    addPayment("2006002", "2006---2007年度第二学期", 2100, 300, "2007-03-01");
    open();
    ScriptedMessages noMessage;
    enterNumber("2006002");
    op::retype(form->Combo4->lineEdit(), QStringLiteral("2006003"));
    QTest::keyClick(form->Combo4, Qt::Key_Tab);
    EXPECT_EQ(form->Text2->text(), u8("李娜"));
    // 2006003 has no earlier payment, so 0 here shows that the 300 of the student before was
    // replaced and not kept.
    EXPECT_EQ(amount(EarlierDebt), u8("0"));
    EXPECT_EQ(amount(TotalDebt), u8("0"));
}

TEST_F(PaymentEntry, EnterOnAnUnknownNumberIsToldAndEmptiesTheAmountsBelowTheOwed)
{
    open();
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("没有此学号！"));
        enterNumber("2009999");
    }
    EXPECT_EQ(form->Text2->text(), QString());
    // The owed amount comes from class and semester, not from the student, so it stays when the
    // number is unknown.
    EXPECT_EQ(amounts(), QStringList({u8("2500"), QString(), QString(), QString(), QString()}));
}

TEST_F(PaymentEntry, APrefixPopsUpTheClassNumbersInOrderAndAPickShowsTheStudent)
{
    addPayment("2006003", "2006---2007年度第二学期", 2300, 200, "2007-03-01");
    open();
    ScriptedMessages noMessage;
    op::retype(form->Combo4->lineEdit(), QStringLiteral("2006"));
    EXPECT_TRUE(form->List1->isVisible());
    EXPECT_EQ(popup(), QStringList({u8("2006001"), u8("2006002"), u8("2006003"), u8("2006010")}));
    // Both corners are mapped to the window's coordinates before comparing, so the check holds
    // whatever the parents of the two widgets: the list begins where the box ends.
    EXPECT_EQ(form->List1->mapTo(form, QPoint(0, 0)).y(),
              form->Combo4->mapTo(form, QPoint(0, form->Combo4->height())).y());

    // Item 2 is the third number, 2006003. The item's rectangle is in viewport coordinates, and
    // the viewport is also what receives mouse events in a Qt item view.
    const QRect third = form->List1->visualItemRect(form->List1->item(2));
    QTest::mouseClick(form->List1->viewport(), Qt::LeftButton, {}, third.center());

    // A pick from the list sets bbb, and the next key typed into the number box clears it, as the
    // last check shows.
    EXPECT_TRUE(form->bbb);
    EXPECT_EQ(form->Combo4->currentText(), u8("2006003"));
    EXPECT_TRUE(form->List1->isHidden());
    EXPECT_EQ(form->Text2->text(), u8("李娜"));
    EXPECT_EQ(amount(EarlierDebt), u8("200"));
    QTest::keyClicks(form->Combo4, QStringLiteral("9"));
    EXPECT_FALSE(form->bbb);
}

struct PrefixCase
{
    const char *name;
    const char *typed;

    friend void PrintTo(const PrefixCase &c, std::ostream *os) { *os << c.name; }
};

class PrefixWithoutMatch : public PaymentEntry, public testing::WithParamInterface<PrefixCase>
{
};

TEST_P(PrefixWithoutMatch, HidesThePopup)
{
    open();
    // The list is made visible first, as otherwise the check that it is hidden could pass without
    // any hiding.
    op::retype(form->Combo4->lineEdit(), QStringLiteral("2006"));
    ASSERT_TRUE(form->List1->isVisible());
    op::retype(form->Combo4->lineEdit(), QString::fromLatin1(GetParam().typed));
    EXPECT_TRUE(form->List1->isHidden());
    EXPECT_EQ(form->List1->count(), 0);
}

// "%" and "_" are plain characters in a number, not wildcards; 2006101 is another class's.
INSTANTIATE_TEST_SUITE_P(PaymentEntry, PrefixWithoutMatch,
                         testing::Values(PrefixCase{"NoNumber", "2007"}, PrefixCase{"Percent", "%"},
                                         PrefixCase{"Underscore", "200_"},
                                         PrefixCase{"AnotherClass", "20061"}),
                         [](const testing::TestParamInfo<PrefixCase> &named) {
                             return std::string(named.param.name);
                         });

TEST_F(PaymentEntry, APrefixHoldingANulListsOnlyTheNumbersBeginningWithItWhole)
{
    if (runsOnServer())
        GTEST_SKIP() << "a NUL, which a server's text cannot hold";
    open();
    // The engine reads a like pattern only up to the NUL: it would list 2006001.
    op::paste(form->Combo4, QStringLiteral("2006001") + QChar(0) + QStringLiteral("9"));
    // Seven digits, the NUL and the 9 make nine characters, which proves that the NUL reached the
    // box.
    ASSERT_EQ(form->Combo4->currentText().size(), 9);
    EXPECT_TRUE(form->List1->isHidden());
    EXPECT_EQ(form->List1->count(), 0);
}

TEST_F(PaymentEntry, ReadOnlyBoxesPassTheFocusToSaving)
{
    open();
    enterNumber("2006001");
    form->Text1[EarlierDebt]->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);
    // Nothing was typed as paid, yet the debt is 0 and not 2500, just as if the whole owed amount
    // were being paid.
    EXPECT_EQ(amount(Debt), u8("0"));
}

TEST_F(PaymentEntry, CancelClosesTheWindow)
{
    open();
    op::click(form->Command2);
    op::settle();
    // The registry is asked because form still holds the old address and must not be used after
    // the window has closed.
    EXPECT_EQ(ui::ScreenRegistry::find<Frmjf1>(), nullptr);
}

} // namespace
