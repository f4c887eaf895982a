// Spins of the lucky wheel in the real main scene: what each prize pays, what a spin costs,
// where the turn ends, and closing or ending the game while the wheel turns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/ManagerUserInfo.h"
#include "platform/desktop/EscapeKey.h"
#include "scene/dump/StateDump.h"
#include "services/SoundManager.h"
#include "wheel/DialWorld.h"

namespace {

using wheel_test::Amount;
using wheel_test::DialWorld;

/// What a player holds that a prize can change.
struct Holdings {
    // Now() and the prize table fill these fields by position, so their order must not change
    // without both.
    double coins = 0;
    double diamonds = 0;
    // Boxes still waiting in the queue, not yet on the field.
    std::size_t boxes = 0;
    float speedSeconds = 0;
    float incomeMultiplier = 0;
    float incomeSeconds = 0;

    // Copies the current values, so two snapshots taken at different moments can be compared.
    static Holdings Now() {
        return {Amount(DataManager::coins),   Amount(DataManager::diamond),
                DataManager::boxLevel.size(), DataManager::buffSpeedTime,
                DataManager::buffIncome,      DataManager::buffIncomeTime};
    }
};

// One row per sector: what it must add to the holdings, and what the notice and the banner must
// show for it.
struct PrizeCase {
    const char* name;
    int sector;
    // A factor of 1 leaves the multiplier alone; 0 would demand that it drop to zero.
    Holdings change;  // after the spin's 5 diamonds; the multiplier as a factor
    const char* notice;
    const char* icon;
    // The types the closed wheel hands to the banner; empty for prizes of coins and diamonds,
    // which leave no banner.
    std::vector<int> bannerTypes;
};

// 100 coins a second: 4 hours are 1 440 000 coins, a day 8 640 000.
const PrizeCase PrizeCases[] = {
    {"FourHoursOfIncome",
     0,
     {1440000, 0, 0, 0, 1, 0},
     "4 hours of income",
     "Sprites/Congratulation_0",
     {}},
    {"FourGiftBoxes", 1, {0, 0, 4, 0, 1, 0}, "4 gift boxes", "Sprites/Congratulation_2", {3}},
    {"FiveMinutesOfSpeed", 2, {0, 0, 0, 300, 1, 0}, "Speed x2", "Sprites/Congratulation_5", {1}},
    {"IncomeTimesFive",
     3,
     {0, 0, 0, 0, 5, 300},
     "Income boost x5",
     "Sprites/Congratulation_4",
     {2}},
    {"ADayOfIncome",
     4,
     {8640000, 0, 0, 0, 1, 0},
     "1 day of income",
     "Sprites/Congratulation_1",
     {}},
    {"TwentyDiamonds", 5, {0, 20, 0, 0, 1, 0}, "20 diamonds", "Sprites/Congratulation_3", {}},
};

void PrintTo(const PrizeCase& c, std::ostream* out) {
    *out << c.name;
}

class DialPrize : public ::testing::TestWithParam<PrizeCase> {};

TEST_P(DialPrize, IsPaidOnceWhenTheTurnEnds) {
    const PrizeCase& c = GetParam();
    DialWorld world;
    world.Open();
    // Covers the 5 of one spin and leaves 5, so the diamond prize must end at 25.
    DataManager::diamond = BigNumber(10, 1);
    world.OpenWheel();
    ASSERT_TRUE(world.WheelOpen());
    // Taken before the press, so the price of the spin falls between the two snapshots and is
    // taken off again in the diamond check.
    const Holdings before = Holdings::Now();

    world.BuySpin(c.sector);
    // isRotate reads the other way round: true means idle and ready for a spin, false means the
    // wheel is turning.
    EXPECT_FALSE(world.view->isRotate);
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), before.diamonds - 5);
    // Nothing is paid while the wheel turns.
    world.driver->WaitSeconds(2.5);
    // 2.5 of the turn's 3 seconds have passed, so a prize paid at the press or early in the turn
    // would show here.
    Holdings during = Holdings::Now();
    EXPECT_DOUBLE_EQ(during.coins, before.coins);
    EXPECT_EQ(during.boxes, before.boxes);
    EXPECT_FLOAT_EQ(during.incomeMultiplier, before.incomeMultiplier);
    EXPECT_FALSE(world.IsOpen(world.canvas->congratulationView.Get()));

    // With false the prize notice stays up, which the check that it is open needs.
    world.FinishTurn(false);
    EXPECT_TRUE(world.view->isRotate);
    EXPECT_EQ(world.view->lastSector, c.sector);
    // The boxes wait in the queue while the wheel holds the screen.
    const Holdings after = Holdings::Now();
    EXPECT_NEAR(after.coins - before.coins, c.change.coins, 1);
    EXPECT_DOUBLE_EQ(after.diamonds - (before.diamonds - 5), c.change.diamonds);
    // The counts are unsigned: a lost box would wrap to a huge number and fail rather than pass as
    // a small difference.
    EXPECT_EQ(after.boxes - before.boxes, c.change.boxes);
    // A boost starts counting down as soon as it is paid, hence the tolerance of a few frames.
    EXPECT_NEAR(after.speedSeconds - before.speedSeconds, c.change.speedSeconds, 0.1);
    EXPECT_FLOAT_EQ(after.incomeMultiplier, before.incomeMultiplier * c.change.incomeMultiplier);
    EXPECT_NEAR(after.incomeSeconds - before.incomeSeconds, c.change.incomeSeconds, 0.1);
    EXPECT_EQ(world.view->showBannerTypes, c.bannerTypes);
    ASSERT_TRUE(world.IsOpen(world.canvas->congratulationView.Get()));
    // The stored values match what was paid.
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey(DialView::SpinSectorKey), 0);
    if (c.change.speedSeconds > 0) {
        EXPECT_TRUE(PlaneGameManager::isSpeedUp);
        EXPECT_NEAR(ManagerUserInfo::GetFloatDataByKey("SpeedBuffTime"), 300, 0.1);
    }
    if (c.change.incomeSeconds > 0) {
        EXPECT_TRUE(PlaneGameManager::isIncomeUp);
        EXPECT_FLOAT_EQ(ManagerUserInfo::GetFloatDataByKey("BuffIncomeTime"), 300);
    }
    if (c.change.boxes > 0) {
        EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("BoxLevel").empty(), false);
    }
    if (c.change.diamonds > 0) {
        // 10 held, less 5 for the spin, plus the prize of 20.
        EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("Diamond"), "25");
    }

    // Later frames pay nothing more (the boosts only count down).
    const Holdings paid = Holdings::Now();
    world.driver->WaitSeconds(2);
    const Holdings later = Holdings::Now();
    EXPECT_DOUBLE_EQ(later.diamonds, paid.diamonds);
    EXPECT_LE(later.speedSeconds, paid.speedSeconds);
    EXPECT_LE(later.incomeSeconds, paid.incomeSeconds);
    EXPECT_FLOAT_EQ(later.incomeMultiplier, paid.incomeMultiplier);
}

INSTANTIATE_TEST_SUITE_P(Sectors, DialPrize, ::testing::ValuesIn(PrizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialPrizes, TheNoticeShowsThePrizeInThePlayersWords) {
    DialWorld world;
    world.Open();
    // Six spins at 5 need 30, so one world can go through all the prizes.
    DataManager::diamond = BigNumber(50, 1);
    world.OpenWheel();
    for (const PrizeCase& c : PrizeCases) {
        world.BuySpin(c.sector);
        world.FinishTurn(false);
        // Dumped while the notice is still open; Dismiss comes only after the checks.
        nlohmann::json dump = DumpMainScene(*world.scene);
        EXPECT_EQ(dump["congratulation"]["text"], c.notice) << c.name;
        EXPECT_EQ(dump["congratulation"]["icon"], c.icon) << c.name;
        EXPECT_EQ(dump["dial"]["lastPrize"]["sector"], c.sector);
        world.Dismiss();
    }
}

TEST(DialPrizes, SpeedIsCappedAndARunningIncomeBoostOnlyLastsLonger) {
    DialWorld world;
    world.Open();
    DataManager::diamond = BigNumber(10, 1);
    world.OpenWheel();
    // 1790 + 300 would be 2090, well past the cap.
    DataManager::buffSpeedTime = 1790;
    world.BuySpin(2);
    world.FinishTurn();
    // Capped at 1800, then counted down for the frames since.
    EXPECT_NEAR(DataManager::buffSpeedTime, 1800, 0.1);

    DataManager::buffIncome = 5;
    DataManager::buffIncomeTime = 100;
    // The flag goes with the two values above: together they stand for a boost that is already
    // running.
    PlaneGameManager::isIncomeUp = true;
    world.BuySpin(3);
    world.FinishTurn();
    // The prize does not multiply a boost that is already there: 5 stays 5 and does not become 25.
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 5);
    // The old boost runs on for the 3 seconds of the turn before 300 is added: 100 - 3 + 300 =
    // 397.
    EXPECT_NEAR(DataManager::buffIncomeTime, 100 - 3 + 300, 0.3);
}

// ---- Costs ----------------------------------------------------------------------------------

TEST(DialCosts, ADiamondSpinCostsFiveAndIsRefusedWhileTurning) {
    DialWorld world;
    world.Open();
    DataManager::diamond = BigNumber(12, 1);
    world.OpenWheel();
    // Clears the record of sounds, so the list below holds only what the spin plays.
    SoundManager::Reset();
    world.BuySpin(1);
    EXPECT_EQ(SoundManager::PlayedEffects(), std::vector<std::string>{"effectPayCash"});
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 7);
    // The price is stored at the press, not at the end of the turn, so ending the game mid-turn
    // cannot give it back.
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("Diamond"), "7");
    // Presses while the wheel turns change nothing.
    world.random->queued.push_back(wheel_test::DrawFor[5]);
    world.Tap("Canvas/DialView/Panel/BuyBtn");
    // Called directly, past the button, so the handler itself has to refuse while the wheel turns.
    world.view->ShowRewardAdsCallBack();
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 7);
    EXPECT_TRUE(world.ads->shown.empty());
    world.FinishTurn();
    EXPECT_EQ(world.view->lastSector, 1);
    EXPECT_EQ(DataManager::boxLevel.size() % 4, 0u);
}

TEST(DialCosts, ShortOfDiamondsTheStoreOpensAndNothingIsCharged) {
    DialWorld world;
    world.Open();
    // One diamond short of the price.
    DataManager::diamond = BigNumber(4, 1);
    world.OpenWheel();
    SoundManager::Reset();
    world.Tap("Canvas/DialView/Panel/BuyBtn");
    EXPECT_TRUE(world.view->isRotate);
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 4);
    EXPECT_TRUE(world.IsOpen(world.canvas->diamondStore.Get()));
    EXPECT_EQ(SoundManager::PlayedEffects(), std::vector<std::string>{"effectUIClick"});
    // No spin may be recorded here, or the next opening would turn the wheel for free.
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey(DialView::SpinSectorKey), 0);
    // The store closes back onto the wheel, which still holds the screen.
    world.Tap("Canvas/DiamondStore/Panel/Close");
    EXPECT_FALSE(world.IsOpen(world.canvas->diamondStore.Get()));
    EXPECT_TRUE(world.WheelOpen());
    // Closing the store must not release the layer flag, because the wheel beneath it is still
    // open.
    EXPECT_TRUE(world.canvas->isUILayer);
}

TEST(DialCosts, AnAdSpinSpendsOneOfThreeAndCountsTheVideoTask) {
    DialWorld world;
    world.Open();
    // Sectors 0 to 2 pay no diamonds, so the balance must still be 0 at the end; a spin charged to
    // diamonds by mistake could not go unnoticed.
    DataManager::diamond = BigNumber(0, 1);
    world.OpenWheel();
    EXPECT_EQ(world.Text(world.view->adsCountText), "(3/3)");
    EXPECT_FALSE(world.Shown(world.view->nextFreeTime));
    EXPECT_GE(world.ads->loadCount, 1) << "the wheel asks for a video when it opens";
    // Looks the task up afresh at each call and returns its progress, or -1 when no uncollected
    // task with this id is in the list.
    auto videoTask = [] {
        for (const auto& task : DataManager::taskInfoList) {
            if (task && task->TaskId == "1901" && task->IsGet == 0) {
                return task->CurAchieveNum;
            }
        }
        return -1;
    };
    const int watched = videoTask();
    for (int spin = 0; spin < 3; ++spin) {
        world.AdSpin(spin);
        EXPECT_FALSE(PlaneGameManager::isAd);
        EXPECT_FALSE(world.view->isRotate);
        // The ad spin is spent and stored as the turn begins, giving 2, 1, 0 over the three
        // rounds.
        EXPECT_EQ(world.view->adsCount, 2 - spin);
        EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("DialAdsCount"), 2 - spin);
        world.FinishTurn();
        EXPECT_EQ(world.view->lastSector, spin);
    }
    // -1 means the task was not there to count, so its progress is checked only if it was found.
    if (watched >= 0) {
        EXPECT_EQ(videoTask(), watched + 3);
    }
    // No ad spin left: the video button and its count are gone, the diamond button is centred.
    EXPECT_FALSE(world.view->adsBtn->gameObject().activeInHierarchy());
    EXPECT_FALSE(world.Shown(world.view->adsCountText));
    EXPECT_FLOAT_EQ(world.view->buyBtn->transform().localPosition().x, 0);
    // A fourth request that bypasses the hidden button must show no video: the count stays at
    // three.
    world.view->ShowRewardAdsCallBack();
    EXPECT_EQ(world.ads->shown.size(), 3u);
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 0);
}

TEST(DialCosts, ASkippedVideoSpinsNothingAndKeepsTheAdSpin) {
    DialWorld world;
    world.Open();
    world.OpenWheel();
    world.Tap("Canvas/DialView/Panel/AdsBtn");
    EXPECT_TRUE(PlaneGameManager::isAd);
    // The tap only starts the video; the outcome decides whether a spin follows. A skipped one
    // ends the ad state and leaves the wheel idle.
    world.ads->Finish(platform::AdOutcome::Skipped);
    world.driver->Frames(1);
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_TRUE(world.view->isRotate);
    EXPECT_EQ(world.view->adsCount, 3);
}

// ---- The turn -------------------------------------------------------------------------------

TEST(DialTurn, EndsWithTheDrawnSectorUnderThePointerAfterFiveTurns) {
    DialWorld world;
    world.Open();
    DataManager::diamond = BigNumber(100, 1);
    world.OpenWheel();
    // Spins one after another, each from where the last one stopped.
    for (int sector : {3, 0, 5, 5, 1, 4, 2}) {
        // The wheel rests at its full target angle, 1980 after sector 3, but the next turn starts
        // from the same place within one circle, here 180.
        const float start = std::fmod(world.WheelAngle(), 360.0f);
        // The click comes with the release; that frame is the turn's first, and BuySpin
        // steps one more. angles[i] is the angle after i frames of the turn.
        world.BuySpin(sector);
        // The frame inside BuySpin cannot be observed, so its place holds a NaN. The comparison
        // loop starts at 3 to keep clear of it, since any comparison with NaN is false.
        std::vector<float> angles{start, std::nanf(""), world.WheelAngle()};
        // The limit of 400 frames ends the loop if the turn never does.
        while (!world.view->isRotate && angles.size() < 400) {
            world.driver->Frames(1);
            angles.push_back(world.WheelAngle());
        }
        EXPECT_EQ(angles.size() - 1, 180u) << "the turn lasts 3 seconds";
        // Five turns are 1800 degrees and a sector takes 60, so sector 4 ends at 2040, wherever
        // the wheel started.
        EXPECT_EQ(world.view->rotateAngle, 1800 + 60 * sector);
        EXPECT_FLOAT_EQ(world.WheelAngle(), float(1800 + 60 * sector));
        // It only turns forward, fast at first and slow at the end.
        for (std::size_t i = 3; i < angles.size(); ++i) {
            EXPECT_GE(angles[i], angles[i - 1]);
        }
        const float firstSecond = angles[60] - angles[0];
        const float lastSecond = angles[180] - angles[120];
        EXPECT_GT(firstSecond, 6 * lastSecond);
        // The shortest way is from sector 5 to sector 0: 1800 - 300 = 1500.
        EXPECT_GE(world.WheelAngle() - start, 1500) << "about five full turns";
        // The sector's own place on the wheel plus the wheel's turn puts it straight up.
        engine::GameObject* piece = world.view->imgPiece->gameObject().GetChild(sector);
        const float up = std::fmod(piece->transform().eulerAngles().z + 360, 360.0f);
        // An angle just short of a full circle is upright too: 359.995 counts as 0.005 away.
        EXPECT_NEAR(std::min(up, 360 - up), 0, 0.01) << "sector " << sector;
        world.Dismiss();
    }
}

TEST(DialTurn, ClosingIsRefusedWhileTheWheelTurns) {
    DialWorld world;
    world.Open();
    DataManager::diamond = BigNumber(20, 1);
    world.OpenWheel();
    EXPECT_TRUE(world.canvas->isUILayer);
    EXPECT_TRUE(world.canvas->isOtherLayerOpen);
    world.BuySpin(2);
    world.driver->WaitSeconds(1);
    world.Tap("Canvas/DialView/Panel/Close");
    std::vector<engine::UiDrawItem> scratch;
    // True means that Escape was answered by a window, not that the window closed; the wheel is
    // still open afterwards.
    EXPECT_TRUE(platform::CloseTopmostWindow(*world.scene, scratch)) << "Escape";
    world.driver->Frames(1);
    EXPECT_TRUE(world.WheelOpen());
    EXPECT_TRUE(world.canvas->isUILayer);
    world.FinishTurn();
    EXPECT_NEAR(DataManager::buffSpeedTime, 300, 0.1);
    world.BuySpin(1);
    world.FinishTurn();
    world.BuySpin(2);
    world.FinishTurn();
    // The spins paid speed, boxes, speed; the second speed prize adds no second entry.
    ASSERT_EQ(world.view->showBannerTypes, (std::vector<int>{1, 3}));

    // Idle again: the close button closes, and the banner shows speed at once, boxes 2 s on.
    world.Tap("Canvas/DialView/Panel/Close");
    EXPECT_FALSE(world.WheelOpen());
    EXPECT_FALSE(world.canvas->isUILayer);
    EXPECT_FALSE(world.canvas->isOtherLayerOpen);
    EXPECT_FALSE(world.canvas->coinTextLeft->activeSelf());
    // The child's index under the banner's first child is the banner type: 1 for speed, 3 for
    // boxes.
    engine::GameObject* icons = world.canvas->banner->GetChild(0);
    world.driver->Frames(1);
    EXPECT_TRUE(world.canvas->banner->activeSelf());
    EXPECT_TRUE(icons->GetChild(1)->activeSelf());
    EXPECT_FALSE(icons->GetChild(3)->activeSelf());
    world.driver->WaitSeconds(2);
    EXPECT_TRUE(icons->GetChild(3)->activeSelf());
    EXPECT_FALSE(icons->GetChild(1)->activeSelf());
}

TEST(DialTurn, AGameEndedMidTurnTurnsAgainAtTheNextOpeningAndPaysOnce) {
    DialWorld world;
    world.Open();
    DataManager::diamond = BigNumber(10, 1);
    world.OpenWheel();
    world.BuySpin(5);
    world.driver->WaitSeconds(1.5);
    // Sector 5 is stored as 6, which keeps sector 0 apart from the 0 that means no open spin.
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey(DialView::SpinSectorKey), 6);

    world.Restart();
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 5) << "the spin was paid for, not its prize";
    // No press follows: opening the window is what takes up the stored sector again.
    world.OpenWheel();
    EXPECT_FALSE(world.view->isRotate) << "the interrupted spin turns again, free";
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 5);
    world.FinishTurn();
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 25);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey(DialView::SpinSectorKey), 0);
    EXPECT_FLOAT_EQ(world.WheelAngle(), 1800 + 300);

    world.Tap("Canvas/DialView/Panel/Close");
    world.OpenWheel();
    EXPECT_TRUE(world.view->isRotate);
    // Longer than a whole turn, so a second payment would have shown by now.
    world.driver->WaitSeconds(4);
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 25);
}

TEST(DialTurn, AWindowHiddenMidTurnKeepsThePrizeForTheNextOpening) {
    DialWorld world;
    world.Open();
    DataManager::diamond = BigNumber(10, 1);
    world.OpenWheel();
    world.BuySpin(4);
    world.driver->WaitSeconds(1);
    const double coins = Amount(DataManager::coins);
    // Hides the window directly, past the close button that refuses during a turn. The layer flags
    // must be released on this path as well, or the scene would stay blocked.
    world.window->SetActive(false);
    EXPECT_FALSE(world.canvas->isUILayer);
    EXPECT_FALSE(world.canvas->isOtherLayerOpen);
    // The turn had 2 seconds left; a hidden wheel must neither finish it nor pay.
    world.driver->WaitSeconds(4);
    EXPECT_DOUBLE_EQ(Amount(DataManager::coins), coins);
    world.OpenWheel();
    world.FinishTurn();
    // A day of income is 86400 s at 100 coins, paid by the resumed turn.
    EXPECT_NEAR(Amount(DataManager::coins) - coins, 8640000, 1);
    // Waits past another full turn to show that the prize is not paid a second time.
    world.driver->WaitSeconds(4);
    EXPECT_NEAR(Amount(DataManager::coins) - coins, 8640000, 1);
}

TEST(DialWindow, ShowsTheSectorLabelsOfTheTableAndItsButtonFromDogLevelEight) {
    {
        DialWorld world;
        // Stored before Open, because the game reads the level as it starts. The inner scope also
        // ends this world before the next one is built.
        world.store->SetInt("GetMaxBuildLv", 7);
        world.Open();
        EXPECT_FALSE(world.canvas->spin->activeSelf());
    }
    DialWorld world;
    world.Open();
    ASSERT_TRUE(world.canvas->spin->activeSelf());
    world.OpenWheel();
    nlohmann::json dump = DumpMainScene(*world.scene);
    // The labels stand in sector order, so swapped rows in the table would fail here.
    EXPECT_EQ(dump["dial"]["sectors"],
              nlohmann::json({"X4h", "X4", "X300s", "coinsX5", "X1 day", "X20"}));
    EXPECT_NE(std::find(dump["openWindows"].begin(), dump["openWindows"].end(), "dialView"),
              dump["openWindows"].end());
    EXPECT_EQ(dump["dial"]["adsCount"], 3);
    SoundManager::Reset();
    world.Tap("Canvas/DialView/Panel/Close");
    EXPECT_EQ(SoundManager::PlayedEffects(), std::vector<std::string>{"effectUIQuit"});
    EXPECT_FALSE(world.WheelOpen());
    // Escape closes it the same way.
    world.OpenWheel();
    std::vector<engine::UiDrawItem> scratch;
    EXPECT_TRUE(platform::CloseTopmostWindow(*world.scene, scratch));
    // The window is checked a frame after the key, as in the test of Escape during a turn; this
    // time the wheel is idle and does close.
    world.driver->Frames(1);
    EXPECT_FALSE(world.WheelOpen());
    EXPECT_FALSE(world.canvas->isUILayer);
}

}  // namespace
