// The HUD's shared rewarded-video request, as a window's ad button sees it.

#include <gtest/gtest.h>

#include "ads/AdWorld.h"
#include "ads/RewardedAdRequest.h"
#include "core/ConfigFileMgr.h"

namespace {

using ads_test::AdWorld;
using platform::AdOutcome;

// Plays the part of an open window: it subscribes once the world has begun and counts the results
// it hears. The subscription is declared after the world, so it is destroyed first.
class RewardedRequest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Begin();
        subscription = RewardedAdEvents::Subscribe([this] { ++completed; }, [this] { ++skipped; });
    }

    bool LoadingShown() { return world.canvas->Loading->activeSelf(); }
    std::string Warning() {
        // A missing warning line and a hidden one both read as an empty string, so tests can
        // compare the text without checking visibility first.
        engine::GameObject* line = world.canvas->Warning.Get();
        if (!line || !line->activeSelf()) {
            return "";
        }
        return line->GetComponentInChildren<engine::Label>()->text();
    }
    int Shows() const {
        // Only events with exactly this text count, so the result is the number of shows reported
        // and not the number of presses.
        return std::count(world.events.begin(), world.events.end(), "show_rewardad=1");
    }

    AdWorld world;
    RewardedAdEvents::Subscription subscription;
    int completed = 0, skipped = 0;
};

TEST_F(RewardedRequest, AReadyVideoShowsAtOnceWithTheMusicStoppedAndIsCounted) {
    // The music has to be playing beforehand, or the later check that it stopped would prove
    // nothing.
    ASSERT_TRUE(world.audio->IsMusicPlaying());
    world.canvas->ShowRewardAd();
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(world.ads->shown, std::vector<std::string>{"rewarded"});
    EXPECT_TRUE(PlaneGameManager::isAd);
    EXPECT_TRUE(AdsManagerScript::IsShowing());
    EXPECT_FALSE(world.audio->IsMusicPlaying());
    EXPECT_EQ(Shows(), 1);

    // The fake leaves the video open until Finish is called, which is why the state during the
    // show could be checked above. Finishing pays the window, restarts the music and clears both
    // flags.
    world.ads->Finish(AdOutcome::Completed);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(world.audio->IsMusicPlaying());
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_FALSE(AdsManagerScript::IsShowing());
}

TEST_F(RewardedRequest, WithNothingReadyTheOverlayWaitsThreeSecondsThenShowsTheVideo) {
    world.ads->ready = false;
    world.canvas->ShowRewardAd();
    EXPECT_TRUE(world.canvas->isAdLoading);
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(PlaneGameManager::isAd);

    // A second press during the pause asks for nothing more.
    world.canvas->ShowRewardAd();
    world.driver->WaitSeconds(2);
    world.ads->ready = true;  // the video arrives during the pause
    // 2 + 0.9 seconds make 2.9 of the 3. The video has been ready since second 2, yet the overlay
    // stays, so the pause is not cut short when a video arrives.
    world.driver->WaitSeconds(0.9);
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(world.ads->shown.empty());

    // This brings the total to 3.1 seconds, just past the pause.
    world.driver->WaitSeconds(0.2);
    EXPECT_FALSE(world.canvas->isAdLoading);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(world.ads->shown.size(), 1u);
    EXPECT_TRUE(PlaneGameManager::isAd);
    // Two presses led to one show, so the second press did not queue another request behind the
    // first.
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(Warning(), "");
}

TEST_F(RewardedRequest, WithNothingReadyAfterThePauseThePlayerIsWarnedAndNothingIsPaid) {
    world.ads->ready = false;
    world.canvas->ShowRewardAd();
    // The wait is built from the constant, so the test follows a change of the pause; the small
    // margin carries the clock past its end.
    world.driver->WaitSeconds(RewardedAdRequest::LoadingSeconds + 0.05);
    EXPECT_FALSE(world.canvas->isAdLoading);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Warning(), ConfigFileMgr::GetContentByKey("NetWordBroken").value());
    EXPECT_TRUE(world.ads->shown.empty());
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_EQ(Shows(), 0);
    // Both counters only go up, so a sum of zero means that neither result was raised.
    EXPECT_EQ(completed + skipped, 0);
}

TEST_F(RewardedRequest, ASkippedVideoPaysNothingAndClearsTheAdFlag) {
    world.canvas->ShowRewardAd();
    // The flag must be set at this point for its false value below to show that the skip cleared
    // it.
    ASSERT_TRUE(PlaneGameManager::isAd);
    world.ads->Finish(AdOutcome::Skipped);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(PlaneGameManager::isAd);
}

TEST_F(RewardedRequest, AVideoThatFailsToPlayEndsTheShowWithAWarning) {
    world.canvas->ShowRewardAd();
    world.ads->Finish(AdOutcome::Failed);
    // A failure is neither a completion nor a skip, so windows hear nothing and the player learns
    // of it through the warning alone.
    EXPECT_EQ(completed + skipped, 0);
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_FALSE(AdsManagerScript::IsShowing());
    EXPECT_EQ(Warning(), ConfigFileMgr::GetContentByKey("NetWordBroken").value());
    // The next press finds a video again.
    world.driver->WaitSeconds(1.1);
    world.canvas->ShowRewardAd();
    EXPECT_EQ(world.ads->shown.size(), 2u);
}

TEST_F(RewardedRequest, AVideoOnlyTheDirectNetworkHasIsShownThroughIt) {
    // Set returns a reference to the fake it has taken over, so the test can still steer it after
    // giving up ownership.
    auto& network =
        platform::Services::Set<platform::IVideoNetwork>(std::make_unique<platform::FakeAds>());
    world.ads->ready = false;
    network.ready = true;
    // The main source has nothing, so a true answer here has to come from the direct network.
    EXPECT_TRUE(AdsManagerScript::IsRewardedAdReady());
    world.canvas->ShowRewardAd();
    EXPECT_TRUE(world.ads->shown.empty());
    EXPECT_EQ(network.shown, std::vector<std::string>{"rewarded"});
    EXPECT_EQ(AdsManagerScript::ShowingNetwork(), "vidora");
    network.Finish(AdOutcome::Completed);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(PlaneGameManager::isAd);
}

TEST(AdSources, ASecondFacadeOrNetworkRemovesItself) {
    AdWorld world;
    world.Begin();
    engine::GameObject& extra = world.scene->CreateObject("MoreAds");
    auto& facade = extra.AddComponent<AdsManagerScript>();
    auto& network = extra.AddComponent<VidoraScript>();
    // The duplicates are gone after this frame. The extra object was given just these two
    // components, so an empty list shows that both were removed, while the Instance pointers stay
    // set.
    world.driver->Frames(1);
    EXPECT_TRUE(extra.components().empty());
    EXPECT_NE(AdsManagerScript::Instance.Get(), nullptr);
    EXPECT_NE(VidoraScript::Instance.Get(), nullptr);
    (void)facade;
    (void)network;
}

}  // namespace
