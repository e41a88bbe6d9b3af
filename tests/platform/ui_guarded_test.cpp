/*
 * Exercises ui::guarded and ui::runGuarded with handlers that throw DatabaseUnavailable. The
 * fixture swaps in a reporter that appends the cause of a failure to a file-wide vector; a test
 * then clicks the button and compares that vector with the steps its handlers left behind. SetUp
 * must empty the vector and TearDown must put the earlier reporter back, because both outlive a
 * single test.
 */
#include "platform/ui/guarded.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

using db::DatabaseUnavailable;

// At file scope because record is a free function and has no fixture to write to.
std::vector<DatabaseUnavailable::Cause> reported;

void record(const DatabaseUnavailable &failure)
{
    reported.push_back(failure.cause());
}

// A recording reporter in place of the application's, for one test.
class GuardedHandler : public testing::Test
{
protected:
    void SetUp() override
    {
        reported.clear();
        previous = ui::setUnavailableReporter(&record);
    }
    void TearDown() override { ui::setUnavailableReporter(previous); }

    ui::UnavailableReporter previous = nullptr;
    QPushButton button;
    std::vector<int> steps;
};

// The signal is emitted from code, outside any event dispatch: only the guard stands between the
// throw and Qt's signal delivery.
TEST_F(GuardedHandler, AFailureStopsTheHandlerAndIsReportedOnceAtItsEdge)
{
    QObject::connect(&button, &QPushButton::clicked, &button, ui::guarded([this] {
        steps.push_back(1);
        throw DatabaseUnavailable(DatabaseUnavailable::Cause::Missing, QStringLiteral("xs.mdb"),
                                  QStringLiteral("gone"));
    }));
    // Connected after the guarded handler, and Qt calls slots in connection order, so the spy
    // counts a click only if delivery goes on past the throw.
    QSignalSpy clicked(&button, &QPushButton::clicked);
    button.click();
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_EQ(reported, std::vector{DatabaseUnavailable::Cause::Missing});
    // The button goes on working: the click's own steps were not cut short.
    button.click();
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(GuardedHandler, PassesTheSignalsArgumentsWhenTheHandlerTakesThem)
{
    struct Receiver
    {
        std::vector<int> *steps;
        void checked(bool on) { steps->push_back(on ? 1 : 0); }
        void clicked() { steps->push_back(2); }
    } receiver{&steps};
    // Checkable, so the clicks alternate between on and off: the first gives 1 then 2, the second
    // 0 then 2, with the slots running in connection order.
    button.setCheckable(true);
    QObject::connect(&button, &QPushButton::clicked, &button, ui::guarded(&receiver, &Receiver::checked));
    QObject::connect(&button, &QPushButton::clicked, &button, ui::guarded(&receiver, &Receiver::clicked));
    button.click();
    button.click();
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 0, 2}));
    EXPECT_TRUE(reported.empty());
}

TEST_F(GuardedHandler, WithoutAReporterTheFailureGoesOnUp)
{
    // TearDown still restores the right reporter, as SetUp saved it before this call.
    ui::setUnavailableReporter(nullptr);
    EXPECT_THROW(ui::runGuarded([] {
                     throw DatabaseUnavailable(DatabaseUnavailable::Cause::DiskFull, QStringLiteral("xs.mdb"),
                                               QStringLiteral("full"));
                 }),
                 DatabaseUnavailable);
}

} // namespace
