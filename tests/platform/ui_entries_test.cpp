/*
 * Checks the helpers that build captioned entry boxes from an array description, and those that
 * read, write, refuse and watch such boxes. The first tests call lineEntry() or textEntry() and
 * inspect the returned caption and box without showing them. The EntryBoxes fixture instead places
 * plain Qt boxes in an active window, because focus, selection and typing depend on one. There,
 * ui::Entry gives single-line and multi-line boxes one interface, which refuse() also takes to
 * know where to send the operator back.
 */
#include "platform/ui/entries.h"
#include "platform/ui/typedentries.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>

// googletest finds a printer through the namespace of the argument's type, and QString is in the
// global one, so this stays outside the unnamed namespace. `inline` allows the same definition in
// several test files of one program.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

TEST(EntryArray, NamesAMemberAndItsCaptionByTheirArraysAndIndex)
{
    const ui::EntryArray array{.name = QStringLiteral("Text1"), .captionName = QStringLiteral("Label2")};
    const auto [caption, box] = ui::lineEntry(array, 3, {QStringLiteral("年制："), 8});
    // The call names no parent, so the test takes ownership of both widgets and frees them even
    // when a check fails.
    const std::unique_ptr<QLabel> ownCaption(caption);
    const std::unique_ptr<QLineEdit> ownBox(box);

    // Member 3 of the array "Text1" becomes "Text1(3)"; its caption takes the same index after the
    // caption array's own name.
    EXPECT_EQ(box->objectName(), QStringLiteral("Text1(3)"));
    EXPECT_EQ(caption->objectName(), QStringLiteral("Label2(3)"));
    EXPECT_EQ(caption->text(), QStringLiteral("年制："));
    EXPECT_EQ(caption->buddy(), box);
    EXPECT_EQ(box->accessibleName(), QStringLiteral("年制："));
    EXPECT_EQ(box->maxLength(), 8);
}

TEST(EntryArray, LeavesCaptionsOfAnArrayWithoutCaptionNamesUnnamedAndLengthsUnlimited)
{
    const auto [caption, box] =
        ui::lineEntry({.name = QStringLiteral("Text1")}, 0, {QStringLiteral("学号：")});
    const std::unique_ptr<QLabel> ownCaption(caption);
    const std::unique_ptr<QLineEdit> ownBox(box);

    EXPECT_EQ(box->objectName(), QStringLiteral("Text1(0)"));
    EXPECT_TRUE(caption->objectName().isEmpty());
    // Compared with a fresh QLineEdit instead of a number, so unlimited means whatever Qt's own
    // default is.
    EXPECT_EQ(box->maxLength(), QLineEdit().maxLength());
}

// A 0 in `fixedWidth` or `minimumWidth` means that the array sets no such width.
struct WidthCase
{
    int fixedWidth;
    int minimumWidth;
    int expectedMinimum;
    int expectedMaximum;

    friend void PrintTo(const WidthCase &c, std::ostream *os)
    {
        *os << "fixed " << c.fixedWidth << ", minimum " << c.minimumWidth;
    }
};

class EntryWidth : public testing::TestWithParam<WidthCase>
{
};

TEST_P(EntryWidth, IsFixedOrAFloorAsTheArraySays)
{
    const WidthCase &c = GetParam();
    const ui::EntryArray array{
        .name = QStringLiteral("Text1"), .fixedWidth = c.fixedWidth, .minimumWidth = c.minimumWidth};
    const auto [caption, box] = ui::lineEntry(array, 0, {QStringLiteral("班级：")});
    const std::unique_ptr<QLabel> ownCaption(caption);
    const std::unique_ptr<QLineEdit> ownBox(box);

    EXPECT_EQ(box->minimumWidth(), c.expectedMinimum);
    EXPECT_EQ(box->maximumWidth(), c.expectedMaximum);
}

// A fixed 170 sets both limits to 170. A minimum of 180 raises only the lower one, leaving the
// upper at Qt's QWIDGETSIZE_MAX, and with neither set both limits keep Qt's defaults.
INSTANTIATE_TEST_SUITE_P(Widths, EntryWidth,
                         testing::Values(WidthCase{170, 0, 170, 170}, WidthCase{0, 180, 180, QWIDGETSIZE_MAX},
                                         WidthCase{0, 0, 0, QWIDGETSIZE_MAX}));

struct TextColourCase
{
    ui::EntryText text;
    bool red;

    friend void PrintTo(const TextColourCase &c, std::ostream *os)
    {
        *os << (c.text == ui::EntryText::Red ? "red text" : "plain text");
    }
};

class EntryLook : public testing::TestWithParam<TextColourCase>
{
};

TEST_P(EntryLook, StandsOnTheToolTipBackgroundWithTheArraysTextColour)
{
    const ui::EntryArray array{.name = QStringLiteral("Text1"), .text = GetParam().text};
    const auto [caption, box] = ui::lineEntry(array, 0, {QStringLiteral("班级：")});
    const std::unique_ptr<QLabel> ownCaption(caption);
    const std::unique_ptr<QLineEdit> ownBox(box);

    // The expected background is read from the default palette, so the check follows the desktop
    // theme in use.
    EXPECT_EQ(box->palette().color(QPalette::Base), QPalette().color(QPalette::ToolTipBase));
    // Compares two yes-or-no answers: plain text only has to differ from red, whatever colour the
    // theme gives it.
    EXPECT_EQ(box->palette().color(QPalette::Text) == QColor(Qt::red), GetParam().red);
}

INSTANTIATE_TEST_SUITE_P(Colours, EntryLook,
                         testing::Values(TextColourCase{ui::EntryText::Red, true},
                                         TextColourCase{ui::EntryText::Plain, false}));

TEST(EntryArray, MakesARemarkOfSeveralLinesWithAScrollBarAndTheLayoutsWidth)
{
    const ui::EntryArray array{
        .name = QStringLiteral("Text1"), .captionName = QStringLiteral("Label1"), .fixedWidth = 170};
    const auto [caption, box] = ui::textEntry(array, 7, QStringLiteral("备注："));
    const std::unique_ptr<QLabel> ownCaption(caption);
    const std::unique_ptr<QPlainTextEdit> ownBox(box);

    EXPECT_EQ(box->objectName(), QStringLiteral("Text1(7)"));
    EXPECT_EQ(caption->objectName(), QStringLiteral("Label1(7)"));
    EXPECT_EQ(box->accessibleName(), QStringLiteral("备注："));
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The array's fixed width of 170 is not applied to a box of several lines; its maximum stays
    // open so that the layout can stretch it.
    EXPECT_EQ(box->maximumWidth(), QWIDGETSIZE_MAX);
    // The array above names no text colour, so red is what this box gets without asking.
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::red));
}

// A window with one box of each kind and a button to take the focus elsewhere.
class EntryBoxes : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(line);
        layout->addWidget(lines);
        layout->addWidget(elsewhere);
        op::showActive(&window);
    }

    // Becomes the parent of the three boxes when SetUp adds them to its layout, and deletes them
    // with itself.
    QWidget window;
    QLineEdit *line = new QLineEdit;
    QPlainTextEdit *lines = new QPlainTextEdit;
    QLineEdit *elsewhere = new QLineEdit;
};

TEST_F(EntryBoxes, ReadAndWriteEitherKindAlike)
{
    ui::Entry(line).setText(QStringLiteral("计算机1班"));
    ui::Entry(lines).setText(QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(line->text(), QStringLiteral("计算机1班"));
    EXPECT_EQ(lines->toPlainText(), QStringLiteral("第一行\n第二行"));

    // The outer spaces and the final line break must come back unchanged, which shows that text()
    // does not trim.
    line->setText(QStringLiteral(" typed "));
    lines->setPlainText(QStringLiteral("typed\n"));
    EXPECT_EQ(ui::Entry(line).text(), QStringLiteral(" typed "));
    EXPECT_EQ(ui::Entry(lines).text(), QStringLiteral("typed\n"));
    EXPECT_EQ(ui::Entry(line).widget(), line);
    EXPECT_EQ(ui::Entry(lines).widget(), lines);

    ui::Entry(line).clear();
    ui::Entry(lines).clear();
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_TRUE(lines->toPlainText().isEmpty());
}

TEST_F(EntryBoxes, RefusingShowsTheMessageThenSelectsTheWholeEntry)
{
    line->setText(QStringLiteral("13-45-07"));
    lines->setPlainText(QStringLiteral("a\nb"));
    const auto selected = [this](QWidget *box) {
        // QPlainTextEdit hands out a selection with its line breaks as paragraph separators.
        return box == line ? line->selectedText()
                           : lines->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    };
    for (const ui::Entry entry : {ui::Entry(line), ui::Entry(lines)}) {
        // Takes the focus away first, so finding it on the refused box afterwards shows that
        // refuse() put it there.
        elsewhere->setFocus();
        {
            // The expected message is set up before refuse() runs, since that call is what shows
            // it. The block ends the script before focus and selection are checked.
            ScriptedMessages messages;
            messages.expect(QStringLiteral("应输入日期 mm-dd-yy"), msg::Icon::Information, msg::Buttons::Ok,
                            QStringLiteral("警告"));
            ui::refuse(QStringLiteral("应输入日期 mm-dd-yy"), msg::Icon::Information, QStringLiteral("警告"),
                       entry);
        }
        EXPECT_EQ(QApplication::focusWidget(), entry.widget());
        EXPECT_EQ(selected(entry.widget()), entry.text());
    }
}

TEST_F(EntryBoxes, ABoxThatSelectsAllOnFocusDoesSoAlsoWhenClickedInto)
{
    ui::selectAllOnFocus(line);
    line->setText(QStringLiteral("2024/9/2"));
    elsewhere->setFocus();
    // Clicks near the left edge. A mouse press normally sets the cursor and drops the selection,
    // so selecting only as the focus arrives would be undone by the same click.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
    // Lets work queued during the click run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), line);
    EXPECT_EQ(line->selectedText(), QStringLiteral("2024/9/2"));

    // A box left alone keeps the cursor where the click put it.
    elsewhere->setText(QStringLiteral("2024/9/2"));
    // The same click on a box that was not given selectAllOnFocus(). It holds the same text, so
    // the empty selection is not due to an empty box.
    QTest::mouseClick(elsewhere, Qt::LeftButton, {}, QPoint(2, elsewhere->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
    EXPECT_TRUE(elsewhere->selectedText().isEmpty());
}

// What the operator typed counts until the program writes the box again; a read-only box never.
TEST_F(EntryBoxes, TypedEntriesAreTheOperatorsUntilTheProgramWritesThem)
{
    // Built once over the whole window and asked again after each step, so every answer reflects
    // the latest write to the boxes.
    const ui::TypedEntries typed(&window);
    EXPECT_FALSE(typed.any());
    op::type(line, QStringLiteral("12"));
    EXPECT_TRUE(typed.any());
    line->clear();
    EXPECT_FALSE(typed.any());
    op::type(line, QStringLiteral("甲"));
    EXPECT_TRUE(typed.any());
    // The box still holds text here, "2500", yet any() must be false: what counts is who wrote
    // last, not whether the box is empty.
    line->setText(QStringLiteral("2500"));
    EXPECT_FALSE(typed.any());

    op::type(lines, QStringLiteral("ab"));
    EXPECT_TRUE(typed.any());
    // Clearing through ui::Entry must count as a write by the program, just as the direct calls on
    // the line box do.
    ui::Entry(lines).clear();
    EXPECT_FALSE(typed.any());

    // Turned read-only after `typed` was built, so the answer must also hold for a box that
    // changes while it is being watched.
    elsewhere->setReadOnly(true);
    op::type(elsewhere, QStringLiteral("7"));
    EXPECT_FALSE(typed.any());
}

} // namespace
