/*
 * Drives the started main scene through simulated time and checks the timers of its loop: boosts,
 * income label, score reports, balloon, box drops, online time and the free offer. Saved values go
 * into the store before Start, which picks them up; after that, time passes only through the
 * driver. Results are read from static fields of PlaneGameManager and DataManager, from the HUD
 * and from the store. The waits are chosen just before and just after a deadline, so their sums
 * matter when one of them is changed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Animator.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

using testing_support::MainSceneWorld;

namespace {

// A missing key gives -1, so it cannot be mistaken for a stored 0 in the tests that expect a timer
// to be saved as zero.
float Stored(MainSceneWorld& world, std::string_view key) {
    return world.store->GetFloat(key).value_or(-1);
}

TEST(MainLoop, SavedIncomeBoostResumesTimesFiveAndEndsDividedByFive) {
    MainSceneWorld world;
    world.store->SetFloat("BuffIncomeTime", 30);
    world.Start();
    EXPECT_TRUE(PlaneGameManager::isIncomeUp);
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 5);
    EXPECT_TRUE(world.Find<CanvasManager>().goldRainEffect->IsPlaying());
    // The pill shows the boost and its time left.
    EXPECT_TRUE(world.Find<CanvasManager>().buffIncomeIcon->activeSelf());
    EXPECT_EQ(world.Find<CanvasManager>().buffIncomeText->text(), "Income x5\n0:30");

    world.driver->WaitSeconds(10);
    // Saved once a second: at most a second behind the running timer.
    EXPECT_NEAR(Stored(world, "BuffIncomeTime"), DataManager::buffIncomeTime, 1.01);
    EXPECT_NEAR(DataManager::buffIncomeTime, 20, 0.1);
    EXPECT_EQ(world.Find<CanvasManager>().buffIncomeText->text(), "Income x5\n0:20");

    // 10 + 20.5 = 30.5 s in all, just past the 30 s that were saved.
    world.driver->WaitSeconds(20.5);
    EXPECT_FALSE(PlaneGameManager::isIncomeUp);
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 1);
    EXPECT_FALSE(world.Find<CanvasManager>().goldRainEffect->IsPlaying());
    // No boost, no pill.
    EXPECT_FALSE(world.Find<CanvasManager>().buffIncomeIcon->activeSelf());
}

TEST(MainLoop, BoostTimerReachingZeroIsStoredAsZeroByTheEndStep) {
    MainSceneWorld world;
    // Neither time is a whole number of seconds. A save after one second would hold about 0.5 and
    // 0.25, so a stored 0 has to come from the end of the boost.
    world.store->SetFloat("BuffIncomeTime", 1.5f);
    world.store->SetFloat("SpeedBuffTime", 1.25f);
    world.Start();
    // Goes frame by frame and stops as soon as both boosts are over, leaving little time for a
    // later save to hide a missing one.
    while (PlaneGameManager::isIncomeUp || PlaneGameManager::isSpeedUp) {
        world.driver->Frames(1);
    }
    // The periodic save would have left a leftover fraction; the end of a boost writes 0.
    EXPECT_EQ(Stored(world, "BuffIncomeTime"), 0.0f);
    EXPECT_EQ(Stored(world, "SpeedBuffTime"), 0.0f);
    EXPECT_EQ(DataManager::buffIncomeTime, 0.0f);
}

TEST(MainLoop, SpeedBoostShowsItsPillWithItsTimeAndEndsAtTheBaseFactor) {
    MainSceneWorld world;
    world.store->SetFloat("SpeedBuffTime", 2);
    world.Start();
    auto& hud = world.Find<CanvasManager>();
    // The boosted factor is the base pace of 1.5 times 4. The label shows the 4 and not the 6.
    EXPECT_FLOAT_EQ(DataManager::buffSpeed, 6);
    EXPECT_TRUE(hud.buffSpeedIcon->activeSelf());
    // The boost the player bought (four times as fast), not the dogs' pace, and its time.
    EXPECT_EQ(hud.buffSpeedText->text(), "Run speed x4\n0:02");
    world.driver->WaitSeconds(2.2);
    EXPECT_FALSE(PlaneGameManager::isSpeedUp);
    EXPECT_FLOAT_EQ(DataManager::buffSpeed, 1.5f);
    // The base pace is no boost: the pill goes.
    EXPECT_FALSE(hud.buffSpeedIcon->activeSelf());
}

TEST(MainLoop, IncomeLabelShowsBaseIncomeTimesBothMultipliersEveryFrame) {
    struct Case {
        float speedTime;
        const char* figure;
    } cases[] = {{60, "6,000"}, {0, "1,500"}};
    for (const Case& c : cases) {
        MainSceneWorld world;
        world.store->SetString("IncomeSecond", "200");
        world.store->SetInt("IncomeSecondUnit", 2);
        world.store->SetFloat("BuffIncomeTime", 60);
        world.store->SetFloat("SpeedBuffTime", c.speedTime);
        world.Start();
        auto& hud = world.Find<CanvasManager>();
        // The suffix comes from an amount with unit 2, the unit stored above, so the test does not
        // spell it out.
        const std::string expected = c.figure + BigNumber(1, 2).GetUnit() + "/s";
        EXPECT_EQ(hud.incomeSecText->text(), expected);
        // The income operations draw their own form for one frame; the loop redraws it.
        hud.UpdateOther("+", BigNumber(0, 1));
        // Proves that UpdateOther really changed the label. Otherwise the last check would pass
        // even if the loop never redrew it.
        EXPECT_NE(hud.incomeSecText->text(), expected);
        world.driver->Frames(1);
        EXPECT_EQ(hud.incomeSecText->text(), expected);
    }
}

TEST(MainLoop, ScoreIsTheLifetimeIncomeAsA64BitIntegerSaturating) {
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        double number;
        int units;
        std::int64_t score;
    } cases[] = {
        {123456.6, 3, 123457000000},
        {5000, 8, Max},
        {2.5, 1, 2},  // halves go to the even neighbour
        {3.5, 1, 4},
        {9223372036854.0, 3, 9223372036854000000},
        {9223372036855.0, 3, Max},
        {0, 1, 0},
    };
    for (const Case& c : cases) {
        BigNumber income;
        income.number = c.number;
        income.units = c.units;
        EXPECT_EQ(PlaneGameManager::ScoreOfIncome(income), c.score)
            << "(" << c.number << ", " << c.units << ")";
    }
}

TEST(MainLoop, ScoreIsReportedEvery120SecondsWhileSignedIn) {
    MainSceneWorld world;
    world.store->SetString("IncomeAll", "123456.6");
    world.store->SetInt("IncomeAllUnit", 3);
    world.Start();
    world.driver->WaitSeconds(119);
    EXPECT_TRUE(world.gameServices->reported.empty());
    // 119 + 1.1 = 120.1 s, so exactly one report is due. The seeded income is the first case of
    // the score test above, hence the same score.
    world.driver->WaitSeconds(1.1);
    ASSERT_EQ(world.gameServices->reported.size(), 1u);
    EXPECT_EQ(world.gameServices->reported[0].first, "lapdogs.income");
    EXPECT_EQ(world.gameServices->reported[0].second, 123457000000);
}

/// Steps until the balloon shows, returns the seconds it took and sends it away again.
double SecondsUntilBalloon(MainSceneWorld& world) {
    auto& loop = world.Find<PlaneGameManager>();
    auto* animator = loop.ballon->GetComponent<engine::Animator>();
    int frames = 0;
    // Gives up after 3600 frames, or 60 s. A balloon that never shows then fails the caller's time
    // check instead of hanging the test.
    while (!animator->GetBool("isShow") && frames < 60 * 60) {
        world.driver->Frames(1);
        ++frames;
    }
    // Exactly one direction must be set; both or neither fails.
    EXPECT_TRUE(animator->GetBool("isLeft") != animator->GetBool("isRight"));
    // Ends this showing, so that the next call measures a new wait.
    loop.StopBallon();
    return frames / 60.0;
}

TEST(MainLoop, BalloonEvery15SecondsAndAChangedIntervalForOneWaitOnly) {
    MainSceneWorld world;
    world.Start();
    EXPECT_NEAR(SecondsUntilBalloon(world), 15, 0.05);
    // Set while the next wait already runs: it applies to the wait after it, then 15 again.
    DataManager::ballonShowInterval = 5;
    EXPECT_NEAR(SecondsUntilBalloon(world), 15, 0.05);
    EXPECT_NEAR(SecondsUntilBalloon(world), 5, 0.05);
    // The 5 is used up by a single wait and the field is back at 15, which the last wait confirms.
    EXPECT_FLOAT_EQ(DataManager::ballonShowInterval, 15);
    EXPECT_NEAR(SecondsUntilBalloon(world), 15, 0.05);
}

TEST(MainLoop, DropTimerStandsStillWhileTheShopIsOpen) {
    MainSceneWorld world;
    world.Start();
    auto& loop = world.Find<PlaneGameManager>();
    // The drop interval is at least 3 s, so after one second the timer is running and has not yet
    // started over. That makes the later comparisons with this value meaningful.
    world.driver->WaitSeconds(1);
    float before = loop.airDropBoxByRandomTime;
    world.Find<CanvasManager>().isOnShop = true;
    // Three times the longest interval of 10 s: a timer that kept running would have been due in
    // the meantime.
    world.driver->WaitSeconds(30);
    EXPECT_FLOAT_EQ(loop.airDropBoxByRandomTime, before);
    world.Find<CanvasManager>().isOnShop = false;
    world.driver->Frames(1);
    EXPECT_GT(loop.airDropBoxByRandomTime, before);
    EXPECT_GE(loop.randomTime, 3);
    EXPECT_LE(loop.randomTime, 10);
}

TEST(MainLoop, PauseStopsTheOnlineCountAndResumeRestartsIt) {
    MainSceneWorld world;
    world.Start();
    world.driver->WaitSeconds(2);
    world.driver->Pause();
    EXPECT_TRUE(PlaneGameManager::isBack);
    float online = DataManager::curOnLineTime;
    world.driver->Frames(30);
    // Frames that pass during the pause add nothing. The reset to zero comes with Resume, not with
    // Pause.
    EXPECT_FLOAT_EQ(DataManager::curOnLineTime, online);
    world.driver->Resume();
    EXPECT_FALSE(PlaneGameManager::isBack);
    EXPECT_EQ(DataManager::curOnLineTime, 0.0f);
    world.driver->Frames(1);
    // One frame after the reset, the stored time is one frame long. The count has started from
    // zero and is saved on that very frame.
    EXPECT_FLOAT_EQ(Stored(world, "ONLINETIME"), 1.0f / 60.0f);
}

TEST(MainLoop, PausesDuringAnAdAreNotTimeAway) {
    MainSceneWorld world;
    world.Start();
    world.driver->WaitSeconds(2);
    // Must be set before Pause, which then leaves isBack false. Resume in turn keeps the count, so
    // about 2 s remain instead of 0.
    PlaneGameManager::isAd = true;
    world.driver->Pause();
    EXPECT_FALSE(PlaneGameManager::isBack);
    world.driver->Resume();
    EXPECT_GT(DataManager::curOnLineTime, 1.9f);
}

TEST(MainLoop, BackgroundClosesTheOfflineWindow) {
    MainSceneWorld world;
    world.Start();
    auto& hud = world.Find<CanvasManager>();
    hud.OfflineWindow->SetActive(true);
    world.driver->Background(30);
    EXPECT_FALSE(hud.OfflineWindow->activeSelf());
}

TEST(MainLoop, FreeOfferAfterSixtyWholeForegroundSeconds) {
    MainSceneWorld world;
    world.Start();
    auto& hud = world.Find<CanvasManager>();
    // 58.9 + 1.2 = 60.1 s in the foreground. The offer may appear only in the second wait,
    // although 600 s pass in between.
    world.driver->WaitSeconds(58.9);
    world.driver->Background(600);  // time away does not count
    EXPECT_EQ(DataManager::isFree, 0);
    EXPECT_FALSE(hud.shopFreeIcon->activeSelf());
    hud.isOnShop = true;  // the count keeps running while the shop is open
    world.driver->WaitSeconds(1.2);
    EXPECT_EQ(DataManager::isFree, 1);
    EXPECT_EQ(world.store->GetInt("IsExitFree"), 1);
    // The count starts over once the offer is made.
    EXPECT_FLOAT_EQ(DataManager::freeTime, 0);
    // The icon is checked one frame after the flag, which gives the HUD a frame to follow it.
    world.driver->Frames(1);
    EXPECT_TRUE(hud.shopFreeIcon->activeSelf());
}

}  // namespace
