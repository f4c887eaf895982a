/*
 * Adds speed-boost time by diamonds or by a watched video, and checks the cap of 1800 seconds, the
 * charge, the warning and the flags. Both ways add 150 seconds, but only the diamond purchase can
 * be refused for being too near the cap. A video pays through an event that the window listens to
 * only while it is open, so the order of press, close and `Finish` decides whether the reward
 * arrives. Boost time runs down with each frame, so tests that compare it exactly run no frames
 * between setting and reading it.
 */
#include <gtest/gtest.h>

#include "ads/RewardedAdEvents.h"
#include "game/ManagerUserInfo.h"
#include "platform/desktop/EscapeKey.h"
#include "rewards/RewardWorld.h"
#include "services/SoundManager.h"

namespace {

using rewards_test::Amount;
using rewards_test::RewardWorld;

/// One press in the speed-up window with some boost time left and some diamonds.
struct SpeedCase {
    const char* name;
    // Seconds of boost before the press; expectedLeft is in seconds too.
    float left;
    double diamonds;
    bool byVideo;
    float expectedLeft;
    double expectedDiamonds;
    // Empty means that no warning line is showing.
    const char* warning;
    bool storeOpens;
};

// At 1700 a purchase reaches 1850 and is cut to 1800, still for the full 3 diamonds. At 1720 it is
// refused and costs nothing, while a video at the same point goes to 1870 and is cut to 1800. With
// 2 diamonds the store opens and the time stays as it was.
const SpeedCase SpeedCases[] = {
    {"BuyingAt1700CapsAt1800", 1700, 10, false, 1800, 7, "", false},
    {"BuyingAt1720IsRefused", 1720, 10, false, 1720, 10, "The boost time is already at its limit!",
     false},
    {"ExactlyThreeDiamondsAreEnough", 0, 3, false, 150, 0, "", false},
    {"TwoDiamondsOpenTheStore", 0, 2, false, 0, 2, "", true},
    {"VideoAt1790CapsAt1800", 1790, 0, true, 1800, 0, "", false},
    {"VideoAt1720StillAdds", 1720, 0, true, 1800, 0, "", false},
    {"VideoFromNothingAdds150", 0, 0, true, 150, 0, "", false},
};

class SpeedUpPress : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedUpPress, AddsUpToTheCapOrRefuses) {
    const SpeedCase& c = GetParam();
    RewardWorld world;
    world.Open();
    world.Tap("Canvas/SpeedBtn");
    ASSERT_TRUE(world.IsOpen(world.speedUpWindow));
    EXPECT_TRUE(world.canvas->isUILayer);
    // The press is made between frames, so the boost does not count down meanwhile.
    DataManager::buffSpeedTime = c.left;
    DataManager::diamond = BigNumber(c.diamonds, 1);
    if (c.byVideo) {
        // The press only starts the video. The time is added when `Finish` reports it as
        // completed, and isAd is up in between.
        world.speedUp->BtnFreeCallBack();
        EXPECT_TRUE(PlaneGameManager::isAd);
        ASSERT_TRUE(world.ads->Finish(platform::AdOutcome::Completed));
        EXPECT_FALSE(PlaneGameManager::isAd);
    } else {
        world.speedUp->BtnBuyCallBack();
    }
    EXPECT_FLOAT_EQ(DataManager::buffSpeedTime, c.expectedLeft);
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), c.expectedDiamonds);
    EXPECT_EQ(world.WarningText(), c.warning);
    EXPECT_EQ(world.IsOpen(world.diamondStore), c.storeOpens);
    // Where the time doesn't change, nothing was granted, so the running flag and the saved time
    // are checked only for presses that added some.
    if (c.expectedLeft != c.left) {
        EXPECT_TRUE(PlaneGameManager::isSpeedUp);
        EXPECT_FLOAT_EQ(ManagerUserInfo::GetFloatDataByKey("SpeedBuffTime"), c.expectedLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(Cap, SpeedUpPress, ::testing::ValuesIn(SpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpeedUpWindow, ShowsTheTimeLeftAndItsShareOfTheCap) {
    RewardWorld world;
    // The extra half second keeps the display at 15 : 00 after a frame has been counted off;
    // starting at exactly 900 would show less. It shifts the bar by under 0.0003, well within the
    // tolerance of 0.001.
    world.store->SetFloat("SpeedBuffTime", 900.5f);
    world.store->SetString("IncomeSecond", "250");
    world.Open();
    world.Tap("Canvas/SpeedBtn");
    EXPECT_EQ(world.speedUp->price->text(), "3");
    // One frame has passed since the boost was loaded at 900.5 seconds.
    EXPECT_EQ(world.speedUp->time->text(), "15 : 00");
    EXPECT_NEAR(world.speedUp->progress->fillAmount(), 900.0 / 1800, 0.001);
    // The glow hides while a second-level window is open over it.
    world.Tap("Canvas/SpeedUpWindow/Panel/Offers/0/BuyBtn");  // 0 diamonds: the store opens
    EXPECT_TRUE(world.IsOpen(world.diamondStore));
    EXPECT_FALSE(world.speedUp->effectBtn->activeSelf());
    world.Tap("Canvas/DiamondStore/Panel/Close");
    EXPECT_TRUE(world.speedUp->effectBtn->activeSelf());
    // Only isUILayer stays set, because the speed-up window is still open after the store over it
    // has closed.
    EXPECT_EQ(world.Flags(), std::make_tuple(true, false, false));
}

TEST(SpeedUpWindow, VideosPayOnlyWhileOpenAndASkippedOnePaysNothing) {
    RewardWorld world;
    world.Open();
    // Read after Open, so that loads made while the scene starts don't count towards the one
    // expected from the window.
    const int loadsBefore = world.ads->loadCount;
    world.Tap("Canvas/SpeedBtn");
    EXPECT_EQ(world.ads->loadCount, loadsBefore + 1) << "opening asks for a video to load";
    // Exactly one listener while open and none after closing. A listener left behind would be paid
    // as well the next time the window opens, giving the reward twice.
    EXPECT_EQ(RewardedAdEvents::SubscriberCount(), 1);

    world.Tap("Canvas/SpeedUpWindow/Panel/FreeBtn");
    ASSERT_TRUE(world.ads->Finish(platform::AdOutcome::Skipped));
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_FLOAT_EQ(DataManager::buffSpeedTime, 0);

    // A video still out when the window closes pays nothing: the window has stopped listening.
    world.Tap("Canvas/SpeedUpWindow/Panel/FreeBtn");
    world.Tap("Canvas/SpeedUpWindow/Panel/Close");
    EXPECT_FALSE(world.IsOpen(world.speedUpWindow));
    EXPECT_FALSE(world.canvas->isUILayer);
    EXPECT_EQ(RewardedAdEvents::SubscriberCount(), 0);
    // `Finish` still returns true because the video was waiting for its outcome, but no listener
    // is left to add the time.
    ASSERT_TRUE(world.ads->Finish(platform::AdOutcome::Completed));
    EXPECT_FLOAT_EQ(DataManager::buffSpeedTime, 0);

    // One watched video pays once.
    world.Tap("Canvas/SpeedBtn");
    world.Tap("Canvas/SpeedUpWindow/Panel/FreeBtn", 0);
    ASSERT_TRUE(world.ads->Finish(platform::AdOutcome::Completed));
    EXPECT_FLOAT_EQ(DataManager::buffSpeedTime, 150);
    // The video has already been answered, so a second completion is turned down and the time
    // stays at 150.
    EXPECT_FALSE(world.ads->Finish(platform::AdOutcome::Completed));
    EXPECT_FLOAT_EQ(DataManager::buffSpeedTime, 150);
}

TEST(SpeedUpWindow, EscapeAndTheCloseButtonCloseIt) {
    RewardWorld world;
    world.Open();
    world.Tap("Canvas/SpeedBtn");
    std::vector<engine::UiDrawItem> scratch;
    // Closing is checked one frame later, and `scratch` is just a working list for the call.
    ASSERT_TRUE(platform::CloseTopmostWindow(*world.scene, scratch));
    world.driver->Frames(1);
    EXPECT_FALSE(world.IsOpen(world.speedUpWindow));
    EXPECT_EQ(world.Flags(), std::make_tuple(false, false, false));
}

}  // namespace

namespace {

TEST(SpeedUpSounds, ABoughtBoostPaysAndRewardsARefusedOneClicks) {
    RewardWorld world;
    world.store->SetString("Diamond", "10");
    world.Open();
    world.Tap("Canvas/SpeedBtn");
    // Drops the sounds of opening the window, leaving only those of the purchase.
    SoundManager::Reset();
    world.speedUp->BtnBuyCallBack();
    EXPECT_EQ(SoundManager::PlayedEffects(),
              (std::vector<std::string>{"effectPayCash", "effectRewardClaim"}));
    SoundManager::Reset();
    // Too close to the cap for a purchase. The first one left 7 of the 10 diamonds, enough for
    // another, so it is the time and not the price that causes the refusal, and only the click is
    // heard.
    DataManager::buffSpeedTime = 1750;
    world.speedUp->BtnBuyCallBack();
    EXPECT_EQ(SoundManager::PlayedEffects(), std::vector<std::string>{"effectUIClick"});
}

}  // namespace
