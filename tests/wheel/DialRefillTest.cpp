// The wheel's ad spins come back one per 8 hours of wall-clock time, up to three; the timer
// counts down to the next one, and a clock set back only makes the wait longer.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "game/ManagerUserInfo.h"
#include "wheel/DialWorld.h"

namespace {

using wheel_test::DialWorld;

constexpr long long Hour = 3600;
/// The virtual clock's start (UTC, offset 0), as the wheel reads it.
constexpr long long Now = 1767261600;

struct RefillCase {
    const char* name;
    int storedCount;
    long long periodStartedAgo;  // seconds before now
    int count;                   // after the first frame
    /// The stored period start after the first frame, seconds before now (none: not kept).
    std::optional<long long> periodStartAfter;
    const char* timer;  // "" when hidden
};

void PrintTo(const RefillCase& c, std::ostream* out) {
    *out << c.name;
}

const RefillCase RefillCases[] = {
    {"NewPlayerHasThreeAndNoTimer", -1, 0, 3, std::nullopt, ""},
    {"OneLeftJustStartedWaitsEightHours", 1, 0, 1, 0, "Next Free Spin 08:00:00"},
    {"TwoLeftAfterOneHourWaitsSeven", 2, Hour, 2, Hour, "Next Free Spin 07:00:00"},
    {"OneLeftNineHoursOnGetsOne", 1, 9 * Hour, 2, Hour, "Next Free Spin 07:00:00"},
    {"OneLeftSeventeenHoursOnIsFull", 1, 17 * Hour, 3, Hour, ""},
    {"NoneLeftAWeekOnIsFullNotMore", 0, 7 * 24 * Hour, 3, 0, ""},
    {"ClockSetBackTwoHoursWaitsTen", 2, -2 * Hour, 2, -2 * Hour, "Next Free Spin 10:00:00"},
    {"NeverStoredStartIsFull", 1, Now, 3, std::nullopt, ""},
};

class DialRefill : public ::testing::TestWithParam<RefillCase> {};

TEST_P(DialRefill, OnOpeningCountsTheWholePeriodsSinceTheStoredStart) {
    const RefillCase& c = GetParam();
    DialWorld world;
    if (c.storedCount >= 0) {
        world.store->SetInt("DialAdsCount", c.storedCount);
        if (c.periodStartedAgo != Now) {
            world.store->SetString("DialAdsTime", std::to_string(Now - c.periodStartedAgo));
        }
    }
    world.Open(1);
    world.clock->SetUtc(Now);
    world.OpenWheel();
    EXPECT_EQ(world.view->adsCount, c.count);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("DialAdsCount"), c.count);
    EXPECT_EQ(world.Text(world.view->adsCountText), "(" + std::to_string(c.count) + "/3)");
    EXPECT_EQ(world.Shown(world.view->nextFreeTime), std::string(c.timer) != "");
    if (std::string(c.timer) != "") {
        EXPECT_EQ(world.Text(world.view->nextFreeTime), c.timer);
    }
    if (c.periodStartAfter) {
        // The stored start moves on by whole periods only, so no part of one is lost.
        EXPECT_EQ(Now - ManagerUserInfo::GetLongDataByKey("DialAdsTime"), *c.periodStartAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, DialRefill, ::testing::ValuesIn(RefillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialRefillOverTime, AnAdSpinStartsTheTimerWhichCountsDownAndRefills) {
    DialWorld world;
    world.Open(1);
    world.clock->SetUtc(Now);
    world.OpenWheel();
    world.AdSpin(0);
    EXPECT_EQ(world.Text(world.view->adsCountText), "(2/3)");
    ASSERT_TRUE(world.Shown(world.view->nextFreeTime));
    EXPECT_EQ(world.Text(world.view->nextFreeTime), "Next Free Spin 08:00:00");
    EXPECT_EQ(ManagerUserInfo::GetLongDataByKey("DialAdsTime"), Now);
    world.FinishTurn();
    EXPECT_EQ(world.Text(world.view->nextFreeTime), "Next Free Spin 07:59:57");

    // A second spin while the period runs does not restart it.
    world.clock->Advance(Hour);
    world.AdSpin(1);
    EXPECT_EQ(world.view->adsCount, 1);
    EXPECT_EQ(ManagerUserInfo::GetLongDataByKey("DialAdsTime"), Now);
    world.FinishTurn();

    // The first refill at 8 hours; the timer goes on for the second one.
    world.clock->SetUtc(Now + 8 * Hour - 1);
    world.driver->Frames(1);
    EXPECT_EQ(world.view->adsCount, 1);
    EXPECT_EQ(world.Text(world.view->nextFreeTime), "Next Free Spin 00:00:01");
    world.clock->SetUtc(Now + 8 * Hour);
    world.driver->Frames(1);
    EXPECT_EQ(world.view->adsCount, 2);
    EXPECT_EQ(world.Text(world.view->adsCountText), "(2/3)");
    EXPECT_EQ(world.Text(world.view->nextFreeTime), "Next Free Spin 08:00:00");
    EXPECT_EQ(ManagerUserInfo::GetLongDataByKey("DialAdsTime"), Now + 8 * Hour);

    world.clock->SetUtc(Now + 16 * Hour);
    world.driver->Frames(1);
    EXPECT_EQ(world.view->adsCount, 3);
    EXPECT_FALSE(world.Shown(world.view->nextFreeTime));
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("DialAdsCount"), 3);
}

TEST(DialRefillOverTime, AClockThatGoesBackNeverTakesASpinAway) {
    DialWorld world;
    world.Open(1);
    world.clock->SetUtc(Now);
    world.OpenWheel();
    world.AdSpin(0);
    world.FinishTurn();
    // Set back a day: the wait grows, the spins stay.
    world.clock->SetUtc(Now - 24 * Hour);
    world.driver->Frames(1);
    EXPECT_EQ(world.view->adsCount, 2);
    EXPECT_EQ(world.Text(world.view->nextFreeTime), "Next Free Spin 32:00:00");
    EXPECT_EQ(ManagerUserInfo::GetLongDataByKey("DialAdsTime"), Now);
    // Back to the right time: the refill comes when it was due.
    world.clock->SetUtc(Now + 8 * Hour);
    world.driver->Frames(1);
    EXPECT_EQ(world.view->adsCount, 3);
}

TEST(DialRefillOverTime, RefillsWhileTheWindowIsClosedAreCountedAtTheNextOpening) {
    DialWorld world;
    world.Open(1);
    world.clock->SetUtc(Now);
    world.OpenWheel();
    world.AdSpin(0);
    world.FinishTurn();
    world.AdSpin(1);
    world.FinishTurn();
    world.Tap("Canvas/DialView/Panel/Close");
    world.clock->SetUtc(Now + 20 * Hour);
    world.driver->Frames(1);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("DialAdsCount"), 1) << "nothing counts unseen";
    world.OpenWheel();
    EXPECT_EQ(world.view->adsCount, 3);
    EXPECT_EQ(world.Text(world.view->adsCountText), "(3/3)");
}

}  // namespace
