// Quitting with work in a child window: Ctrl+Z (退出), closing the main window, 重新登陆.
#include "app/program.h"
#include "core/module1.h"
#include "platform/msgbox.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/screen.h"
#include "shell/frmdenlu.h"
#include "shell/mdiform1.h"
#include "shell/menucommands.h"
#include "tests/support/cohortschool.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The message handler recognises the quit question by comparing with this value. A reworded prompt
// would be answered OK like any other message and would fail the comparisons with `shown`.
const msg::Message question{QStringLiteral("还有未保存的内容，确定要退出吗？"), msg::Icon::Warning,
                            msg::Buttons::OkCancelDefaultCancel, QStringLiteral("警告")};

// A screen opened by its menu command and the box the operator types into.
struct QuitCase
{
    const char *command;
    const char *box;

    friend void PrintTo(const QuitCase &c, std::ostream *os) { *os << c.command; }
};

// Each test runs once per QuitCase. SetUp leaves the entry screen open with `box` found but
// untouched, so a test decides for itself whether there is unsaved work by typing into it or not.
class Quitting : public MainWindowFixture, public testing::WithParamInterface<QuitCase>
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        insertCohortSchool([this](const QString &table, const QVariantList &row) { insert(table, row); });
        insert(QStringLiteral("use"),
               {QStringLiteral("Admin"), QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}, {}, {}});
        Module1::curuser = QStringLiteral("Admin");
        program::defineCommands();
        openMainWindow();
        main->choose(QString::fromLatin1(GetParam().command));
        screen = activeScreen();
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a null
        // `screen` or `box`; TearDown still runs.
        ASSERT_NE(screen, nullptr);
        box = screen->findChild<QWidget *>(QString::fromLatin1(GetParam().box));
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override
    {
        // A login window is top-level and would outlive the main window, so one left open is
        // closed before the next test looks for login windows.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Frmdenlu *>(w))
                w->close();
        MainWindowFixture::TearDown();
    }

    // Ctrl+Z where the operator presses it to undo: outside a text box, which keeps its own.
    void pressCtrlZ() const
    {
        auto *button = screen->findChild<QPushButton *>(QStringLiteral("Command1"));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
        op::settle();
    }

    // Every message shown; the question answered as the test says, any other with OK.
    QList<msg::Message> shown;
    msg::Answer answer = msg::Answer::Cancel;
    // Installed at construction, before SetUp, so messages raised while the screen opens are
    // recorded too. It reads `answer` at each call, which lets a test change its reply midway, and
    // it uses `shown` and `answer`, so it must stay declared after them.
    msg::HandlerScope messages{[this](const msg::Message &message) {
        shown << message;
        return message == question ? answer : msg::Answer::Ok;
    }};
    ui::Screen *screen = nullptr;
    QWidget *box = nullptr;
};

TEST_P(Quitting, WithTypedEntriesAsksAndCancelKeepsThemOkQuits)
{
    op::type(box, QStringLiteral("07"));
    // Drops what opening the screen and typing may have raised, so that the list compared below
    // holds only what quitting asks.
    shown.clear();
    pressCtrlZ();
    ASSERT_EQ(shown, QList<msg::Message>{question});
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(activeScreen(), screen);
    EXPECT_TRUE(screen->findChild<QLineEdit *>()->isVisible());

    // The title bar's close asks too.
    answer = msg::Answer::Ok;
    main->close();
    op::settle();
    // One question from Ctrl+Z, answered Cancel, and one from the close, answered OK.
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(main.isNull());
}

TEST_P(Quitting, WithNothingTypedQuitsWithoutAQuestion)
{
    shown.clear();
    // `answer` is still Cancel here, so an unexpected question would also keep the window open and
    // fail both checks.
    pressCtrlZ();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(main.isNull());
}

TEST_P(Quitting, ReloginAsksFirstAndCancelOpensNoLogin)
{
    op::type(box, QStringLiteral("07"));
    shown.clear();
    main->choose(QStringLiteral("denglu2"));
    op::settle();
    ASSERT_EQ(shown, QList<msg::Message>{question});
    EXPECT_FALSE(main.isNull());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Frmdenlu *>(w) && w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EntryWindows, Quitting,
                         testing::Values(QuitCase{"add", "Text1(1)"}, QuitCase{"classapp", "Text1(0)"},
                                         QuitCase{"xuefeiadd", "Text1"}, QuitCase{"jiaofeiadd", "Combo4"},
                                         QuitCase{"cjadd", "Combo4"}),
                         [](const testing::TestParamInfo<QuitCase> &c) {
                             // Test name suffixes must be unique and limited to letters, digits
                             // and underscores, so a new case needs a command not yet listed.
                             return std::string(c.param.command);
                         });

// A hasty Enter keeps the work.
TEST(QuitQuestion, HasCancelAsItsDefaultButton)
{
    const std::unique_ptr<QMessageBox> box(ui::messageBox(question, nullptr));
    // Needed before the next check: with no Cancel button and no default, both sides there would
    // be null and compare equal.
    ASSERT_NE(box->button(QMessageBox::Cancel), nullptr);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
}

} // namespace
