/*
 * Pins down when a screen's activated() step runs: on opening and on a change of the active child,
 * but not when the main window merely loses the focus and gets it back. The fixture registers its
 * QMdiArea with the static ScreenRegistry, the tests open screens through that registry and move
 * the focus about, and the counters show which moves counted.
 */
#include "platform/ui/screen.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Two kinds of screen that count how often their activation steps ran.
class CountingScreen : public ui::Screen
{
public:
    CountingScreen() { (new QLineEdit(this))->setFocus(); }
    int activations = 0;

protected:
    void activated() override { ++activations; }
};

// Two separate types are needed because opening a type that is already open returns the existing
// screen.
class FirstScreen : public CountingScreen
{
};

class SecondScreen : public CountingScreen
{
};

// The registry behind a main window, and a second top-level window of the program (as the print
// preview is) that can take the focus.
class ScreenActivation : public testing::Test
{
protected:
    void SetUp() override
    {
        // The window takes ownership of the area here, so the fixture never deletes it.
        window.setCentralWidget(area);
        ui::ScreenRegistry::setArea(area);
        window.resize(800, 600);
        window.show();
        activate(&window);
        other.resize(200, 100);
        other.show();
        // Showing the second window may have moved the activation, and the tests start from an
        // active main window.
        activate(&window);
    }

    void TearDown() override { area->closeAllSubWindows(); }

    // The window system grants activation asynchronously, so this waits for it and handles the
    // resulting events before a test reads a counter.
    static void activate(QWidget *topLevel)
    {
        QApplication::setActiveWindow(topLevel);
        topLevel->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(topLevel));
        QApplication::processEvents();
    }

    void leaveAndComeBack()
    {
        op::switchToAnotherProgram();
        // Without a real loss of focus the tests using this would pass without testing anything.
        EXPECT_FALSE(window.isActiveWindow());
        op::switchBackTo(&window);
    }

    QMainWindow window;
    QMdiArea *area = new QMdiArea;
    QWidget other;
};

TEST_F(ScreenActivation, OpeningActivatesOnceAndAChangeOfActiveChildActivatesAgain)
{
    auto *first = ui::ScreenRegistry::open<FirstScreen>();
    EXPECT_EQ(first->activations, 1);
    auto *second = ui::ScreenRegistry::open<SecondScreen>();
    EXPECT_EQ(second->activations, 1);
    // The existing first screen becomes the active child again, so its count goes from 1 to 2
    // while the second stays at 1.
    EXPECT_EQ(ui::ScreenRegistry::open<FirstScreen>(), first);
    EXPECT_EQ(first->activations, 2);
    second->bringToFront();
    EXPECT_EQ(second->activations, 2);
    EXPECT_EQ(first->activations, 2);
}

TEST_F(ScreenActivation, TheProgramRegainingTheFocusActivatesNothing)
{
    auto *first = ui::ScreenRegistry::open<FirstScreen>();
    auto *second = ui::ScreenRegistry::open<SecondScreen>();
    leaveAndComeBack();
    leaveAndComeBack();
    EXPECT_EQ(area->activeSubWindow(), second->subWindow());
    EXPECT_EQ(first->activations, 1);
    EXPECT_EQ(second->activations, 1);
    // The change of child after coming back is an activation as ever.
    first->bringToFront();
    EXPECT_EQ(first->activations, 2);
}

TEST_F(ScreenActivation, AnotherWindowOfTheProgramTakingTheFocusActivatesNothing)
{
    auto *first = ui::ScreenRegistry::open<FirstScreen>();
    activate(&other);
    EXPECT_FALSE(window.isActiveWindow());
    activate(&window);
    EXPECT_EQ(first->activations, 1);
}

TEST_F(ScreenActivation, MinimisingAndRestoringTheMainWindowActivatesNothing)
{
    auto *first = ui::ScreenRegistry::open<FirstScreen>();
    window.showMinimized();
    op::switchToAnotherProgram();
    window.showNormal();
    op::switchBackTo(&window);
    EXPECT_EQ(area->activeSubWindow(), first->subWindow());
    EXPECT_EQ(first->activations, 1);
}

TEST_F(ScreenActivation, AModalDialogClosingActivatesNothing)
{
    auto *first = ui::ScreenRegistry::open<FirstScreen>();
    QDialog dialog(&window);
    // Queued before exec() because exec() blocks; the timer fires once the dialog's own event loop
    // runs.
    QTimer::singleShot(0, &dialog, [&dialog] {
        activate(&dialog);
        dialog.accept();
    });
    dialog.exec();
    activate(&window);
    EXPECT_EQ(first->activations, 1);
}

TEST_F(ScreenActivation, AScreenOpenedAfterTheLastOneClosedIsActivated)
{
    ui::ScreenRegistry::open<FirstScreen>()->closeWindow();
    QApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), nullptr);
    // A count of 1 means a new screen: the closed one had already been activated once and would
    // show 2.
    EXPECT_EQ(ui::ScreenRegistry::open<FirstScreen>()->activations, 1);
}

} // namespace
