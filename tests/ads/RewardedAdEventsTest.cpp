/*
 * Checks the broadcast of rewarded-ad results to open windows. Subscribe hands back a Subscription
 * whose lifetime decides how long its handlers are called, and the Raise calls reach the handlers
 * that are subscribed at that moment.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ads/RewardedAdEvents.h"

namespace {

class RewardedAdEventsTest : public ::testing::Test {
protected:
    // Subscribers sit behind static functions and would otherwise outlive a test and be counted in
    // the next.
    void TearDown() override { RewardedAdEvents::Reset(); }
};

TEST_F(RewardedAdEventsTest, CompletedPaysEveryOpenWindowAndSkippedPaysNone) {
    int paidA = 0, paidB = 0, skipped = 0;
    auto a = RewardedAdEvents::Subscribe([&] { ++paidA; }, [&] { ++skipped; });
    // A null handler is allowed: b ignores the skip, so skipped ends at 1 and not 2.
    auto b = RewardedAdEvents::Subscribe([&] { ++paidB; }, nullptr);
    RewardedAdEvents::RaiseCompleted();
    RewardedAdEvents::RaiseSkipped();
    EXPECT_EQ(paidA, 1);
    EXPECT_EQ(paidB, 1);
    EXPECT_EQ(skipped, 1);
}

TEST_F(RewardedAdEventsTest, AClosedWindowHearsNothing) {
    int paid = 0;
    {
        auto closed = RewardedAdEvents::Subscribe([&] { ++paid; }, nullptr);
        EXPECT_EQ(RewardedAdEvents::SubscriberCount(), 1);
    }
    RewardedAdEvents::RaiseCompleted();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(RewardedAdEvents::SubscriberCount(), 0);
}

TEST_F(RewardedAdEventsTest, AWindowClosingInItsHandlerDoesNotDisturbTheOthers) {
    int paidOther = 0;
    std::optional<RewardedAdEvents::Subscription> self;
    // The optional exists before the handler, which can therefore reach its own subscription and
    // drop it in the middle of the first raise.
    self = RewardedAdEvents::Subscribe([&] { self->Reset(); }, nullptr);
    auto other = RewardedAdEvents::Subscribe([&] { ++paidOther; }, nullptr);
    RewardedAdEvents::RaiseCompleted();
    RewardedAdEvents::RaiseCompleted();
    EXPECT_EQ(paidOther, 2);
    EXPECT_FALSE(self->active());
}

}  // namespace
