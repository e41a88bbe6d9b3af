/*
 * Checks when a combo box and a list report a choice through their `chosen` signal and when they
 * stay silent. Two parameterized suites run one body over several cases: each case brings a
 * callable that acts on the widget, and the body compares what a QSignalSpy caught with the
 * expected outcome. Tests that send keys or clicks first show the widget and wait for its window.
 * The typed box is tested on its own and beside a second control, because leaving it is one way to
 * end the typing.
 */
#include "platform/ui/choice.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// The same printer as the other test folders use, so failures show texts, not bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using ui::ChoiceBox;
using ui::ChoiceList;

// Three entries give row 1 a neighbour on both sides, and make 3 the first index past the end.
const QStringList grades = {QStringLiteral("2005"), QStringLiteral("2006"), QStringLiteral("2007")};

// Up and Enter in the open list (a mouse release right after the list opens is ignored by Qt).
void pickTheEntryAboveFromTheList(ChoiceBox &box)
{
    // The list opens on the box's current entry, so Up lands one row before it: a box on row 1
    // ends on row 0.
    box.showPopup();
    QTest::keyClick(box.view(), Qt::Key_Up);
    QTest::keyClick(box.view(), Qt::Key_Return);
}

// One way of choosing, run on a box that stands on row 1. `chosen` is both the argument the signal
// must carry and the index the box must end on.
struct BoxChoiceCase
{
    const char *name;
    std::function<void(ChoiceBox &)> choose;
    int chosen;

    friend void PrintTo(const BoxChoiceCase &c, std::ostream *os) { *os << c.name; }
};

class BoxChoices : public testing::TestWithParam<BoxChoiceCase>
{
};

// However the entry is chosen, the screen hears `chosen` once, with the entry now current.
TEST_P(BoxChoices, EveryWayOfChoosingRunsTheSameReaction)
{
    ChoiceBox box;
    box.addItems(grades);
    box.setCurrentIndex(1);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Made after the start row is set, so the count covers only what the case does.
    const QSignalSpy chosen(&box, &ChoiceBox::chosen);

    GetParam().choose(box);

    // Fatal on purpose: the next line calls first(), which is invalid on an empty spy.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), GetParam().chosen);
    EXPECT_EQ(box.currentIndex(), GetParam().chosen);
}

// The second case chooses row 1 while row 1 is current and still expects one signal, so the signal
// cannot depend on the index changing.
INSTANTIATE_TEST_SUITE_P(
    ChoiceBox, BoxChoices,
    testing::Values(
        BoxChoiceCase{"code, by index", [](ChoiceBox &b) { b.choose(2); }, 2},
        BoxChoiceCase{"code, the current entry again", [](ChoiceBox &b) { b.choose(1); }, 1},
        BoxChoiceCase{"code, by text", [](ChoiceBox &b) { b.chooseText(QStringLiteral("2005")); }, 0},
        BoxChoiceCase{"operator, arrow key", [](ChoiceBox &b) { QTest::keyClick(&b, Qt::Key_Down); }, 2},
        BoxChoiceCase{"operator, from the list", pickTheEntryAboveFromTheList, 0}));

// 3 is one past the last row and -1 is Qt's index for no entry. "200" begins all three texts, so a
// match by prefix would show up here.
TEST(ChoiceBox, ChoosingAnEntryThatIsNotThereChangesNothing)
{
    ChoiceBox box;
    box.addItems(grades);
    box.setCurrentIndex(1);
    const QSignalSpy chosen(&box, &ChoiceBox::chosen);

    EXPECT_FALSE(box.choose(3));
    EXPECT_FALSE(box.choose(-1));
    EXPECT_FALSE(box.chooseText(QStringLiteral("200")));

    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(box.currentIndex(), 1);
}

TEST(ChoiceBox, SettingTheIndexWithoutChoosingRunsNoReaction)
{
    ChoiceBox box;
    // Listens before the box is filled: the first entry added moves the index from -1 to 0, then
    // it goes to 2, and clear() takes it back to -1. None of these moves may count as a choice.
    const QSignalSpy chosen(&box, &ChoiceBox::chosen);
    box.addItems(grades);
    box.setCurrentIndex(2);
    box.clear();
    EXPECT_EQ(chosen.count(), 0);
}

// An operator typing a student number must get what they typed, not the first number of the list.
TEST(ChoiceBox, ATypedBoxKeepsTheTypedTextAndItsList)
{
    ChoiceBox box(ChoiceBox::Editing::Typed);
    box.addItems(grades);
    // Filling an empty box makes its first entry current and copies that text into the edit field,
    // so it is emptied before typing.
    box.setEditText(QString());
    // Qt completes only what is typed into a focused box.
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setFocus();

    QTest::keyClicks(&box, QStringLiteral("20"));
    QTest::keyClick(&box, Qt::Key_Return);

    // "20" begins every entry, so a completion taken on Enter would leave "2005" here. QComboBox
    // by default also adds typed text as a new entry on Enter, which the count of 3 rules out.
    EXPECT_EQ(box.currentText(), QStringLiteral("20"));
    EXPECT_EQ(box.count(), 3);
}

// A typed box next to another control, as the entry screens have them, over its list, nothing current.
class TypedBoxInAWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        box = new ChoiceBox(ChoiceBox::Editing::Typed, &window);
        next = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        box->addItems(grades);
        // The edit field starts with the text of row 1, "2006".
        box->setCurrentIndex(1);
        window.show();
        window.activateWindow();
        // A fatal failure in SetUp makes googletest skip the test body, so no keys go to an
        // inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }

    // Parent of both controls, so it deletes them and the raw pointers below need no cleanup.
    QWidget window;
    ChoiceBox *box = nullptr;
    QLineEdit *next = nullptr;
};

struct EditEndCase
{
    const char *name;
    std::function<void(ChoiceBox &, QLineEdit &)> end;
    bool leaves;

    friend void PrintTo(const EditEndCase &c, std::ostream *os) { *os << c.name; }
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TypedTextEqualToAnEntry : public TypedBoxInAWindow, public testing::WithParamInterface<EditEndCase>
{
};

// The operator typed an entry's text over another; however the typing ends, no entry was picked.
TEST_P(TypedTextEqualToAnEntry, EndingTheTypingPicksNothing)
{
    const QSignalSpy chosen(box, &ChoiceBox::chosen);
    box->lineEdit()->clear();
    // Equals row 0 while the box was on row 1, so looking the typed text up in the list would find
    // an entry to pick.
    QTest::keyClicks(box, QStringLiteral("2005"));

    GetParam().end(*box, *next);

    EXPECT_EQ(next->hasFocus(), GetParam().leaves);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(box->currentText(), QStringLiteral("2005"));
}

INSTANTIATE_TEST_SUITE_P(
    ChoiceBox, TypedTextEqualToAnEntry,
    testing::Values(
        EditEndCase{"Tab", [](ChoiceBox &b, QLineEdit &) { QTest::keyClick(&b, Qt::Key_Tab); }, true},
        EditEndCase{"mouse into the next box",
                    [](ChoiceBox &, QLineEdit &n) { QTest::mouseClick(&n, Qt::LeftButton); }, true},
        EditEndCase{"Enter", [](ChoiceBox &b, QLineEdit &) { QTest::keyClick(&b, Qt::Key_Return); }, false}));

TEST_F(TypedBoxInAWindow, TheArrowKeysOnTheClosedBoxAndThePopupStillPick)
{
    const QSignalSpy chosen(box, &ChoiceBox::chosen);

    // Down goes from row 1 to 2, then Up in the list goes back to 1, hence the signals 2 and 1 and
    // the text "2006".
    QTest::keyClick(box, Qt::Key_Down);
    pickTheEntryAboveFromTheList(*box);

    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).first().toInt(), 2);
    EXPECT_EQ(chosen.at(1).first().toInt(), 1);
    EXPECT_EQ(box->currentText(), QStringLiteral("2006"));
}

TEST(ChoiceBox, TheScreenCanRefillTheListJustBeforeItDropsDown)
{
    ChoiceBox box;
    box.addItems(grades);
    // Runs inside showPopup() and swaps three entries for one; the opened view must show that
    // single row.
    QObject::connect(&box, &ChoiceBox::droppingDown, &box, [&box] {
        box.clear();
        box.addItem(QStringLiteral("2008"));
    });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    box.showPopup();

    EXPECT_TRUE(box.view()->isVisible());
    ASSERT_EQ(box.view()->model()->rowCount(), 1);
    EXPECT_EQ(box.view()->model()->index(0, 0).data().toString(), QStringLiteral("2008"));
    box.hidePopup();
}

class ShownList : public testing::Test
{
protected:
    void SetUp() override
    {
        list.addItems(grades);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    ChoiceList list;
    // Declared after `list`, so it is built once the list exists and destroyed before it. It
    // listens from before SetUp, so a signal sent while filling or showing would spoil the counts.
    const QSignalSpy chosen{&list, &ChoiceList::chosen};
};

TEST_F(ShownList, AClickOnAnEntryChoosesIt)
{
    // Item views take mouse events on their viewport, and visualItemRect() is given in its
    // coordinates.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());

    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), 1);
    EXPECT_EQ(list.currentRow(), 1);
}

TEST_F(ShownList, MovingWithTheArrowKeysChoosesEachEntryReachedButNotBeyondTheEnd)
{
    // The single signal expected covers three steps: setting row 1 sends none, the first Down
    // reaches row 2 and sends one, the second has nowhere to go.
    list.setCurrentRow(1);

    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);

    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), 2);
}

TEST_F(ShownList, ChoosingFromCodeRunsTheSameReaction)
{
    EXPECT_TRUE(list.choose(2));
    EXPECT_FALSE(list.choose(3));

    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), 2);
    EXPECT_EQ(list.currentRow(), 2);
}

TEST(ChoiceList, AListWithCheckBoxesGivesEveryEntryAddedAnEmptyOne)
{
    ChoiceList marked(ChoiceList::Marks::CheckBoxes);
    ChoiceList plain;
    marked.addItems(grades);
    // Inserting at the front is a second way in besides addItems(), so the loop checks four rows.
    marked.insertItem(0, QStringLiteral("2004"));
    plain.addItems(grades);

    for (int row = 0; row < marked.count(); ++row)
        EXPECT_EQ(marked.item(row)->data(Qt::CheckStateRole), QVariant(Qt::Unchecked)) << row;
    // An invalid value, unlike Unchecked, means the entry has no check box at all.
    EXPECT_FALSE(plain.item(0)->data(Qt::CheckStateRole).isValid());
}

} // namespace
