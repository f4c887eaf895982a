// The bonus balloon's tap and its reward page, played through the real main scene.

#include <gtest/gtest.h>

#include "ads/AdWorld.h"
#include "ads/BannerWindowView.h"
#include "game/ManagerUserInfo.h"

namespace {

using ads_test::AdWorld;
using platform::AdOutcome;

constexpr int Boxes = CommonAdWindowView::GiftBoxes;
constexpr int Income = CommonAdWindowView::IncomeBoost;

/// A player past the tutorial with a level-12 dog reached; the balloon's page is open showing
/// the offer of the test's choosing.
class BalloonPage : public ::testing::Test {
protected:
    void SetUp() override {
        world.store->SetInt("GetMaxBuildLv", 12);
        world.Begin();
        world.WaitForBalloon();
        world.TapBalloon();
        ASSERT_TRUE(world.Page()) << "the tap did not open the page";
    }
    void Offer(int type) { world.PageView().SetData(type); }
    void Tap(const std::string& button) {
        world.driver->TapButton("Canvas/CommonAdWindow/Panel/" + button);
    }
    bool BannerShows(int type) {
        engine::GameObject* banner = world.canvas->banner.Get();
        return banner && banner->activeSelf() &&
               banner->GetChild(0)->GetChild(std::size_t(type))->activeSelf();
    }
    AdWorld world;
};

TEST_F(BalloonPage, TheTapHoldsTheScreenAndSendsTheBalloonAway) {
    EXPECT_TRUE(world.canvas->isUILayer);
    EXPECT_FALSE(world.BalloonFlying());
    EXPECT_EQ(DataManager::ballonShowInterval, 15);
    // A video is asked to load as the page opens.
    EXPECT_GE(world.ads->loadCount, 1);
}

TEST_F(BalloonPage, EachOfferShowsItsOwnTitleAndContent) {
    for (int type : {Boxes, Income}) {
        Offer(type);
        world.driver->Frames(1);
        CommonAdWindowView& view = world.PageView();
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(view.types[std::size_t(i)]->activeSelf(), i == type) << type;
            EXPECT_EQ(view.titles[std::size_t(i)]->gameObject().activeSelf(), i == type) << type;
        }
        EXPECT_EQ(view.price->text(), "3");
    }
}

TEST_F(BalloonPage, AWatchedVideoPaysTheOfferAndTheNextBalloonWaitsTwoMinutes) {
    Offer(Income);
    world.ads->outcomes = {AdOutcome::Completed};
    Tap("AdBtn");
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 5);
    EXPECT_NEAR(DataManager::buffIncomeTime, 60, 0.1);
    EXPECT_FLOAT_EQ(ManagerUserInfo::GetFloatDataByKey("BuffIncomeTime"), 60);
    EXPECT_TRUE(PlaneGameManager::isIncomeUp);
    EXPECT_EQ(DataManager::ballonShowInterval, 120);

    // A frame later the gain banner shows the income boost and the page has closed.
    world.driver->Frames(1);
    EXPECT_FALSE(world.Page());
    EXPECT_FALSE(world.canvas->isUILayer);
    EXPECT_TRUE(BannerShows(2));
    EXPECT_EQ(world.events, std::vector<std::string>{"show_rewardad=1"});
    // The banner plays for a moment and hides itself with its icon.
    world.driver->WaitSeconds(BannerWindowView::ShowSeconds + 0.05);
    EXPECT_FALSE(world.canvas->banner->activeSelf());
    EXPECT_FALSE(world.canvas->banner->GetChild(0)->GetChild(2)->activeSelf());
}

TEST_F(BalloonPage, ASkippedVideoPaysNothingAndThePageStays) {
    Offer(Income);
    world.ads->outcomes = {AdOutcome::Skipped};
    Tap("AdBtn");
    world.driver->Frames(2);
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 1);
    EXPECT_FLOAT_EQ(DataManager::buffIncomeTime, 0);
    EXPECT_EQ(DataManager::ballonShowInterval, 15);
    EXPECT_TRUE(world.Page());

    // Closing it shows no banner: nothing was granted.
    Tap("Close");
    EXPECT_FALSE(world.Page());
    EXPECT_FALSE(world.canvas->banner->activeSelf());
}

TEST_F(BalloonPage, TheIncomeBoostDuringARunningBoostOnlyAddsSixtySeconds) {
    struct Case {
        const char* name;
        float secondsLeft;
    };
    // "ending": the boost's time has just run out and the main loop ends it in its next step.
    const Case cases[] = {{"running", 30}, {"ending", 0}};
    for (const Case& c : cases) {
        if (!world.Page()) {
            // The first case closed it: open it again, as the balloon would.
            world.canvas->gameObject().FindChild("CommonAdWindow")->SetActive(true);
        }
        Offer(Income);
        DataManager::buffIncome = 5;
        DataManager::buffIncomeTime = c.secondsLeft;
        PlaneGameManager::isIncomeUp = true;
        world.PageView().OnRewardedAdCompleted();
        EXPECT_FLOAT_EQ(DataManager::buffIncome, 5) << c.name;
        EXPECT_FLOAT_EQ(DataManager::buffIncomeTime, c.secondsLeft + 60) << c.name;
        world.driver->Frames(1);
        EXPECT_FALSE(world.Page()) << c.name;
    }
    // When the boost runs out the income falls back to the plain multiplier.
    world.driver->WaitSeconds(61);
    EXPECT_FALSE(PlaneGameManager::isIncomeUp);
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 1);
}

TEST_F(BalloonPage, TwoGiftBoxesOfOneLevelJoinThePendingBoxes) {
    DataManager::boxLevel = {4};
    Offer(Boxes);
    world.ads->outcomes = {AdOutcome::Completed};
    Tap("AdBtn");
    // The page still holds the screen here, so no box has dropped yet.
    ASSERT_EQ(DataManager::boxLevel.size(), 3u);
    const int level = DataManager::boxLevel[1];
    EXPECT_EQ(DataManager::boxLevel[2], level);
    // Reward boxes are drawn by the highest level reached: a few levels below 12.
    EXPECT_GE(level, 1);
    EXPECT_LT(level, 12);
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("BoxLevel"),
              ",4," + std::to_string(level) + "," + std::to_string(level));
    world.driver->Frames(1);
    EXPECT_TRUE(BannerShows(3));
}

TEST_F(BalloonPage, ThreeDiamondsBuyTheOfferWithoutAVideo) {
    DataManager::diamond = BigNumber(5, 1);
    Offer(Income);
    Tap("BuyBtn");
    EXPECT_DOUBLE_EQ(DataManager::diamond.number, 2);
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 5);
    EXPECT_TRUE(world.ads->shown.empty());
    // Bought, not watched: the balloon keeps its normal interval.
    EXPECT_EQ(DataManager::ballonShowInterval, 15);
    // A second press in the same opening pays nothing more.
    world.PageView().BtnBuyCallBack();
    EXPECT_DOUBLE_EQ(DataManager::diamond.number, 2);
}

TEST_F(BalloonPage, TooFewDiamondsOpenTheDiamondStoreAndSpendNothing) {
    DataManager::diamond = BigNumber(2, 1);
    Offer(Boxes);
    Tap("BuyBtn");
    EXPECT_TRUE(world.canvas->diamondStore->activeSelf());
    EXPECT_DOUBLE_EQ(DataManager::diamond.number, 2);
    EXPECT_TRUE(DataManager::boxLevel.empty());
    EXPECT_TRUE(world.Page());
}

TEST(BalloonTap, IsIgnoredWhileAWindowHoldsTheScreen) {
    AdWorld world;
    world.Begin();
    world.WaitForBalloon();
    world.canvas->isUILayer = true;
    world.TapBalloon();
    EXPECT_FALSE(world.Page());
    EXPECT_TRUE(world.BalloonFlying());
}

}  // namespace
