/*
 * Tests the key handling that the ui functions add to ordinary input controls: Enter acting as
 * Tab, boxes that take only amounts, and a character that is swallowed. Each test installs one of
 * these on a control, sends it key presses or an input method's commit, and then looks at the text
 * or the focus. The amount tests are mostly tables of typed and kept text. They cover two ways of
 * judging a key, against the text as it stands or as it would become, and an optional upper bound.
 */
#include "platform/ui/choice.h"
#include "platform/ui/keys.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

// The same printer as the other test folders use, so failures show texts, not bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using ui::EnterInBox;

// An entry window: a line edit, an editable combo box, a remark box of several lines, a last line
// edit, all inside a frame as the screens place them.
class EntryWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *frame = new QWidget(&window);
        auto *layout = new QVBoxLayout(frame);
        // The layout hands each control to the frame, and so to the window, which destroys them.
        // The loop follows the array, whose order the tests expect as the tab order.
        for (QWidget *control : controls)
            layout->addWidget(control);
        auto *outer = new QVBoxLayout(&window);
        outer->addWidget(frame);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Enter pressed in one control, which first gets the focus as the operator would give it.
    void pressEnterIn(QWidget *control, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return, modifiers);
    }

    QWidget window;
    QLineEdit *name = new QLineEdit;
    ui::ChoiceBox *grade = new ui::ChoiceBox(ui::ChoiceBox::Editing::Typed);
    QPlainTextEdit *remark = new QPlainTextEdit;
    QLineEdit *last = new QLineEdit;
    // Must come after the four pointers, because members are initialised in declaration order and
    // this one copies them.
    std::array<QWidget *, 4> controls{name, grade, remark, last};
};

TEST_F(EntryWindow, EnterMovesTheFocusToTheNextControlInTabOrder)
{
    // The casts give the braced list one element type; a QLineEdit pointer and a ChoiceBox pointer
    // have none in common by themselves.
    for (QWidget *control : {static_cast<QWidget *>(name), static_cast<QWidget *>(grade)})
        ui::enterActsAsTab(control);

    pressEnterIn(name);
    // Asks the window, not the application, for its focus widget, so the answer does not depend on
    // the window being the active one.
    EXPECT_EQ(window.focusWidget(), grade);
    pressEnterIn(grade);
    EXPECT_EQ(window.focusWidget(), remark);
}

TEST_F(EntryWindow, EnterInABoxOfSeveralLinesBreaksTheLineThenMovesOnWhenAsked)
{
    ui::enterActsAsTab(remark, EnterInBox::BreaksLineThenMovesOn);
    remark->setPlainText(QStringLiteral("a"));
    // setPlainText leaves the cursor at the start, where the line break would give "\na" instead
    // of "a\n".
    remark->moveCursor(QTextCursor::End);

    pressEnterIn(remark);

    EXPECT_EQ(remark->toPlainText(), QStringLiteral("a\n"));
    EXPECT_EQ(window.focusWidget(), last);
}

TEST_F(EntryWindow, EnterInABoxOfSeveralLinesOnlyMovesOnByDefault)
{
    ui::enterActsAsTab(remark);
    remark->setPlainText(QStringLiteral("a"));

    pressEnterIn(remark);

    // Unchanged text shows that without the second argument Enter is used up by the move and does
    // not also reach the box.
    EXPECT_EQ(remark->toPlainText(), QStringLiteral("a"));
    EXPECT_EQ(window.focusWidget(), last);
}

TEST_F(EntryWindow, EnterWithAModifierIsLeftToTheControl)
{
    ui::enterActsAsTab(remark);

    // Shift+Enter stays a key of the box itself: it breaks the line, which toPlainText gives back
    // as "\n", and the focus does not move.
    pressEnterIn(remark, Qt::ShiftModifier);

    EXPECT_EQ(window.focusWidget(), remark);
    EXPECT_EQ(remark->toPlainText(), QStringLiteral("\n"));
}

struct TypingCase
{
    const char *typed;
    const char *kept;

    friend void PrintTo(const TypingCase &c, std::ostream *os) { *os << '"' << c.typed << '"'; }
};

class AmountTyping : public testing::TestWithParam<TypingCase>
{
};

// Characters are judged one at a time, not as a number: "1 2,3e4+" loses the space, the comma, the
// "e" and the plus and keeps 1234, while "1..2" passes whole because each point is allowed.
TEST_P(AmountTyping, KeepsDigitsAndPointsOnly)
{
    QLineEdit box;
    ui::acceptOnlyAmountKeys(&box);
    QTest::keyClicks(&box, QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(box.text(), QString::fromLatin1(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Keys, AmountTyping,
                         testing::Values(TypingCase{"2500", "2500"}, TypingCase{"12.55", "12.55"},
                                         TypingCase{"abc", ""}, TypingCase{"-100", "100"},
                                         TypingCase{"1 2,3e4+", "1234"}, TypingCase{"1..2", "1..2"}));

TEST(Keys, AnAmountBoxStillTakesBackspaceArrowsAndDelete)
{
    QLineEdit box;
    ui::acceptOnlyAmountKeys(&box);
    QTest::keyClicks(&box, QStringLiteral("1234"));

    // Editing keys must get past the filter. Backspace turns 1234 into 123, Home goes to the
    // front, and Delete removes the 1, leaving 23.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Delete);

    EXPECT_EQ(box.text(), QStringLiteral("23"));
}

TEST(Keys, AnAmountBoxRefusesPastingWithTheKeyboard)
{
    QLineEdit box;
    ui::acceptOnlyAmountKeys(&box);
    // Puts known text on the clipboard first; with an empty one the box would stay empty even if
    // the paste went through.
    QApplication::clipboard()->setText(QStringLiteral("abc"));

    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(box.text(), QString());
}

struct CommitCase
{
    const char *committed;
    const char *kept;

    friend void PrintTo(const CommitCase &c, std::ostream *os) { *os << c.committed; }
};

class AmountInputMethod : public testing::TestWithParam<CommitCase>
{
};

// A Chinese input method delivers whole texts, full-width digits among them.
TEST_P(AmountInputMethod, TakesACommittedTextOnlyWhenEveryCharacterFits)
{
    // A commit arrives as one event with a whole text and no key presses, so keyClicks cannot
    // stand in for it. sendEvent delivers it before returning, and the box can be checked at once.
    QLineEdit box;
    ui::acceptOnlyAmountKeys(&box);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(GetParam().committed));

    QApplication::sendEvent(&box, &commit);

    EXPECT_EQ(box.text(), QString::fromUtf8(GetParam().kept));
}

// Full-width digits count as digits in Unicode, so this row fails if the check accepts more than
// the ASCII ones.
INSTANTIATE_TEST_SUITE_P(Keys, AmountInputMethod,
                         testing::Values(CommitCase{"25.5", "25.5"}, CommitCase{"２５", ""},
                                         CommitCase{"元", ""}));

TEST(Keys, ASwallowedCharacterNeverReachesTheBoxButOthersDo)
{
    QLineEdit box;
    ui::swallowCharacter(&box, QLatin1Char('\''));

    // Typed key by key, so all three apostrophes are dropped one after another while the space and
    // the letters around them stay.
    QTest::keyClicks(&box, QStringLiteral("O'Neil 'x'"));

    EXPECT_EQ(box.text(), QStringLiteral("ONeil x"));
}

struct DecimalsCase
{
    const char *name;
    // Chooses which text a key is measured against: the one in the box before the key, or the one
    // the key would produce.
    ui::DecimalsJudged judged;
    const char *before; // the box's text, wholly selected, before the keys
    const char *typed;
    const char *kept;

    friend void PrintTo(const DecimalsCase &c, std::ostream *os) { *os << c.name; }
};

class TwoDecimals : public testing::TestWithParam<DecimalsCase>
{
};

// The old text is selected whole, so the first accepted key replaces it. This is where the two
// judgements part: a selected "12.55" refuses a 7 when judged as it stands, because it already has
// two decimals, but judged after the key a selected amount with two decimals can be typed over.
TEST_P(TwoDecimals, RefusesWhatWouldPassTwoDecimalsOrIsNoAmountKey)
{
    const DecimalsCase &c = GetParam();
    QLineEdit box(QString::fromUtf8(c.before));
    box.selectAll();
    ui::acceptOnlyTwoDecimalAmounts(&box, c.judged);
    QTest::keyClicks(&box, QString::fromLatin1(c.typed));
    EXPECT_EQ(box.text(), QString::fromUtf8(c.kept));
}

using ui::DecimalsJudged;
// A refused key is skipped and the ones after it are still judged. "123456789.5" loses only the 9,
// its ninth digit before the point, and then takes the point and the 5, giving 12345678.5. The
// names become parts of test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Keys, TwoDecimals,
    testing::Values(
        DecimalsCase{"OneDecimalTakesAnother", DecimalsJudged::OnTextAsItStands, "", "12.55", "12.55"},
        DecimalsCase{"ThirdDecimalRefused", DecimalsJudged::OnTextAsItStands, "", "12.555", "12.55"},
        DecimalsCase{"NoDigitAfterTwoDecimals", DecimalsJudged::OnTextAsItStands, "", "1.251", "1.25"},
        DecimalsCase{"LettersAndMinusRefused", DecimalsJudged::OnTextAsItStands, "", "-1a2", "12"},
        DecimalsCase{"SecondPointLetThrough", DecimalsJudged::OnTextAsItStands, "", "1..2", "1..2"},
        DecimalsCase{"SelectionOfTwoDecimalsRefusesEveryKey", DecimalsJudged::OnTextAsItStands, "12.55", "7",
                     "12.55"},
        DecimalsCase{"SelectedAmountIsTypedOver", DecimalsJudged::OnTextAfterKey,
                     "\xef\xbf\xa5"
                     "2000.00",
                     "500.25", "500.25"},
        DecimalsCase{"ThirdDecimalRefusedAfterKey", DecimalsJudged::OnTextAfterKey, "", "500.255", "500.25"},
        DecimalsCase{"LettersRefusedAfterKey", DecimalsJudged::OnTextAfterKey, "", "5a-0", "50"},
        // Eight digits of yuan at most, the largest amount the program takes, in either judgement.
        DecimalsCase{"TheLargestAmountIsTyped", DecimalsJudged::OnTextAsItStands, "", "99999999.99",
                     "99999999.99"},
        DecimalsCase{"ANinthDigitOfYuanRefused", DecimalsJudged::OnTextAsItStands, "", "100000000",
                     "10000000"},
        DecimalsCase{"ANinthDigitOverTheOwedAmount", DecimalsJudged::OnTextAsItStands, "2500", "123456789.5",
                     "12345678.5"},
        DecimalsCase{"ANinthDigitRefusedBehindTheSign", DecimalsJudged::OnTextAfterKey,
                     "ï¿¥"
                     "2000.00",
                     "1234567890", "12345678"}),
    [](const testing::TestParamInfo<DecimalsCase> &named) { return std::string(named.param.name); });

TEST(Keys, TwoDecimalsStillTakeBackspaceAndEnter)
{
    QLineEdit box;
    ui::acceptOnlyTwoDecimalAmounts(&box, ui::DecimalsJudged::OnTextAsItStands);
    // Fills the box to its two decimals, the state in which a further digit is refused, so the
    // next two keys show that Backspace and Enter are not treated like one.
    QTest::keyClicks(&box, QStringLiteral("12.55"));
    bool entered = false;
    QObject::connect(&box, &QLineEdit::returnPressed, &box, [&] { entered = true; });

    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);

    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
    EXPECT_TRUE(entered);
}

TEST(Keys, TwoDecimalsJudgeACommittedTextToo)
{
    QLineEdit box(QStringLiteral("1.2"));
    // Puts the cursor at the end, so the commit would make "1.234". That is one decimal too many,
    // and the text is refused whole instead of being cut to "1.23".
    box.setCursorPosition(3);
    ui::acceptOnlyTwoDecimalAmounts(&box, ui::DecimalsJudged::OnTextAfterKey);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("34"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text(), QStringLiteral("1.2"));
}

TEST(Keys, AnUpperBoundJudgesTheNumberWithTheKeyPutAtItsEnd)
{
    QLineEdit bounded;
    ui::acceptOnlyTwoDecimalAmounts(&bounded, ui::DecimalsJudged::OnTextAsItStands, 100.0);
    // The bound itself is allowed: 1, 10 and 100 pass, and the fourth key would make 1000.
    QTest::keyClicks(&bounded, QStringLiteral("1000"));
    EXPECT_EQ(bounded.text(), QStringLiteral("100"));
    // At the front the 5 would make 5100, at the end 1005: refused either way, as is a committed 5.
    bounded.setCursorPosition(0);
    QTest::keyClick(&bounded, Qt::Key_5);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("5"));
    QApplication::sendEvent(&bounded, &commit);
    EXPECT_EQ(bounded.text(), QStringLiteral("100"));

    QLineEdit unbounded;
    // Without a third argument there is no limit of 100, so 2500 goes in.
    ui::acceptOnlyTwoDecimalAmounts(&unbounded, ui::DecimalsJudged::OnTextAsItStands);
    QTest::keyClicks(&unbounded, QStringLiteral("2500"));
    // setText replaces the text without any key and leaves the cursor at the end, so Backspace
    // takes the last 0 off 2600.
    unbounded.setText(QStringLiteral("2600"));
    QTest::keyClick(&unbounded, Qt::Key_Backspace);
    EXPECT_EQ(unbounded.text(), QStringLiteral("260"));
}

TEST(Keys, AboveTheBoundBackspaceAndEnterAreRefusedButCursorKeysAndDeleteWork)
{
    // Starts above the bound of 100, which typing could not reach, because the text is there
    // before the filter is installed.
    QLineEdit box(QStringLiteral("150"));
    ui::acceptOnlyTwoDecimalAmounts(&box, ui::DecimalsJudged::OnTextAsItStands, 100.0);
    bool entered = false;
    QObject::connect(&box, &QLineEdit::returnPressed, &box, [&] { entered = true; });
    // The 150 is still over the bound when each of these keys arrives, so neither gets through:
    // the text stays and returnPressed is not emitted.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), QStringLiteral("150"));
    EXPECT_FALSE(entered);
    QTest::keyClick(&box, Qt::Key_Home);
    // Delete at the front removes the 1 and leaves 50, so an amount over the bound can still be
    // brought below it from the keyboard.
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("50"));
}

} // namespace
