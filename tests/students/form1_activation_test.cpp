/*
 * Leaves a half-typed registration and comes back to it in different ways. Minimising the program
 * or going to another one must keep the entries, while returning from another child window starts
 * a new student, so the two kinds of return have to be told apart. SetUp types into four boxes,
 * the parameter supplies the interruption, and the boxes are compared afterwards.
 */
#include "tests/students/registration.h"

#include "shell/mdiform1.h"
#include "students/form1.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Something that takes the operator away from the registration window without going to another
// window of the program.
struct Interruption
{
    const char *name;
    // A plain function pointer, so the lambdas below can capture nothing and get the window as an
    // argument.
    void (*happen)(MDIForm1 *main);

    friend void PrintTo(const Interruption &c, std::ostream *os) { *os << c.name; }
};

const Interruption interruptions[] = {
    {"AnotherProgram",
     [](MDIForm1 *main) {
         op::switchToAnotherProgram();
         op::switchBackTo(main);
     }},
    {"MinimisedAndRestored",
     [](MDIForm1 *main) {
         main->showMinimized();
         op::switchToAnotherProgram();
         main->showNormal();
         op::switchBackTo(main);
     }},
};

class HalfTypedRegistration : public Registration, public ::testing::WithParamInterface<Interruption>
{
protected:
    void SetUp() override
    {
        Registration::SetUp();
        form = openAdd();
        // A fatal failure here ends SetUp and skips the test's body, so nothing is typed into a
        // missing window.
        ASSERT_NE(form, nullptr);
        enter(0, QStringLiteral("10001"));
        enter(1, u8("李明"));
        enter(2, QStringLiteral("2008-3-1"));
        enter(7, u8("转学"));
    }

    void expectTheTypedEntries()
    {
        EXPECT_EQ(line(0)->text(), QStringLiteral("10001"));
        EXPECT_EQ(line(1)->text(), u8("李明"));
        EXPECT_EQ(line(2)->text(), QStringLiteral("2008-3-1"));
        EXPECT_EQ(remark()->toPlainText(), u8("转学"));
    }
};

TEST_P(HalfTypedRegistration, KeepsEveryEntryWhenTheOperatorComesBack)
{
    GetParam().happen(main);
    EXPECT_EQ(main->area()->activeSubWindow(), form->subWindow());
    expectTheTypedEntries();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("登记"));
}

INSTANTIATE_TEST_SUITE_P(Interruptions, HalfTypedRegistration, ::testing::ValuesIn(interruptions),
                         [](const ::testing::TestParamInfo<Interruption> &named) {
                             return named.param.name;
                         });

// Coming back from another child window is an activation: the add window starts a new student.
TEST_F(HalfTypedRegistration, StartsAgainWhenComingBackFromAnotherWindow)
{
    openBrowser();
    // The add command brings back the window already open instead of making a second one.
    EXPECT_EQ(openAdd(), form);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(line(i)->text().isEmpty()) << i;
    // Box 6 is left out of the loop because it is filled with today's date again.
    EXPECT_EQ(line(6)->text(), QStringLiteral("2024/9/2"));
    EXPECT_TRUE(remark()->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[0].widget());
}

} // namespace
