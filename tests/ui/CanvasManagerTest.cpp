/*
 * Drives a started main scene through CanvasManager's public methods and compares the results in
 * three places: the static DataManager fields, the keys of the settings store, and the labels and
 * active flags in the scene. The fixture fills the store first and starts the world afterwards, so
 * the tests here begin from a loaded balance of 1000 coins. Timed effects are checked by stepping
 * world.driver to just before and just after the expected end. Several tests write DataManager
 * fields directly and then call an Init method, because that call is what carries the new value to
 * the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/DataManager.h"
#include "platform/engine/Label.h"
#include "support/MainSceneWorld.h"
#include "support/ShippedPrices.h"
#include "ui/CanvasManager.h"

using testing_support::MainSceneWorld;

namespace {

class Hud : public ::testing::Test {
protected:
    // Coins must be in the store before Start, because the scene takes its balance from there
    // while starting. The CanvasManager can be looked up only once the scene exists.
    void SetUp() override {
        world.store->SetString("Coins", "1000");
        world.Start();
        hud = &world.Find<CanvasManager>();
    }
    // Relies on the first child of Warning carrying the Label. There is no null check, so putting
    // another child in front of it breaks the tests that read the text.
    std::string WarningText() {
        return hud->Warning->GetChild(0)->GetComponent<engine::Label>()->text();
    }
    MainSceneWorld world;
    // Borrowed from the scene in world, so it is valid only while world lives; null until SetUp
    // has run.
    CanvasManager* hud = nullptr;
};

TEST_F(Hud, CoinGainsGrowTheLifetimeIncomeAndPaymentsDoNot) {
    // 1000 + 500 = 1500. The same gain is added to incomeAll, which starts at 0 here. The store
    // keeps plain digits while the labels are grouped.
    hud->UpdateCoin("+", BigNumber(500, 1));
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), 1500);
    EXPECT_DOUBLE_EQ(DataManager::incomeAll.ToDouble(), 500);
    EXPECT_EQ(world.store->GetString("IncomeAll"), "500");
    EXPECT_EQ(hud->coinText->text(), "1,500");
    EXPECT_EQ(hud->leftCoinText->text(), "1,500");

    // Only "+" adds. The other symbols, even the empty one and "plus", count as a payment, so
    // three rounds of 100 take 1500 down to 1200 and leave the lifetime income at 500.
    for (const char* symbol : {"-", "", "plus"}) {
        hud->UpdateCoin(symbol, BigNumber(100, 1));
    }
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), 1200);
    EXPECT_DOUBLE_EQ(DataManager::incomeAll.ToDouble(), 500);
    EXPECT_EQ(world.store->GetString("Coins"), "1200");
    EXPECT_EQ(world.store->GetString("IncomeAll"), "500");

    hud->UpdateCoin("-", BigNumber(5000, 1));  // more than the balance floors it at zero
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), 0);
    EXPECT_EQ(hud->coinText->text(), "0");
}

TEST_F(Hud, DiamondChangesAreSavedAndFlushedAtOnce) {
    // Starting the scene may already have flushed the store, so flushes are counted from here.
    // Each of the two diamond changes must add exactly one.
    int flushes = world.store->SaveCount();
    hud->UpdateDiamond("+", BigNumber(20, 1));
    EXPECT_EQ(hud->diamondText->text(), "20");
    EXPECT_EQ(world.store->GetString("Diamond"), "20");
    EXPECT_EQ(world.store->GetInt("DiamondUnit"), 1);
    // The accumulated total follows gains only: it is 20 after the gain and still 20 after 5 are
    // spent, while the balance falls to 15.
    EXPECT_EQ(DataManager::accumulativeDiamond, 20);
    EXPECT_EQ(world.store->SaveCount(), flushes + 1);
    hud->UpdateDiamond("-", BigNumber(5, 1));
    EXPECT_EQ(world.store->GetString("Diamond"), "15");
    EXPECT_EQ(DataManager::accumulativeDiamond, 20);
    EXPECT_EQ(world.store->SaveCount(), flushes + 2);
}

TEST_F(Hud, PathCoinsAndIncomeAreStoredWithTheirLabels) {
    hud->UpdatePathCoin("+", BigNumber(3, 1));
    EXPECT_EQ(hud->pathCoinText->text(), "3");
    EXPECT_EQ(world.store->GetString("PathCoins"), "3");
    // The boost multiplies what the label shows but not what is stored: 10 * 2 reads "20/s" while
    // the store keeps "10".
    DataManager::buffIncome = 2;
    hud->UpdateIncomeSec("+", BigNumber(10, 1));
    EXPECT_EQ(hud->incomeSecText->text(), "20/s");
    EXPECT_EQ(world.store->GetString("IncomeSecond"), "10");
    // UpdateOther takes 4 from the unboosted 10. The label then shows that 6 as it is, not 6 * 2 =
    // 12, although buffIncome is still 2.
    hud->UpdateOther("-", BigNumber(4, 1));
    EXPECT_EQ(hud->incomeSecText->text(), "6/s");
    EXPECT_EQ(world.store->GetString("IncomeSecond"), "6");
}

TEST_F(Hud, AWarningStaysLongEnoughToReadAndANewOneReplacesItWithItsOwnTime) {
    // The argument is a key of the language table; the label holds the text found under it.
    hud->ShowWarning("NoMoreCoin");
    EXPECT_TRUE(hud->Warning->activeSelf());
    EXPECT_EQ(WarningText(), "Not enough coins!");
    // A short text stays two seconds.
    world.driver->WaitSeconds(1.9);
    EXPECT_TRUE(hud->Warning->activeSelf());
    world.driver->WaitSeconds(0.2);
    EXPECT_FALSE(hud->Warning->activeSelf());

    hud->ShowWarning("NoMoreCoin");
    // Leaves the first notice about half a second of its two. If its timer were not cancelled by
    // the second call, it would hide the new text long before the 2.6 seconds waited below.
    world.driver->WaitSeconds(1.5);
    hud->ShowWarning("WarningNoMoreBlock");
    EXPECT_EQ(WarningText(), "No free block! Merge or sell a dog first.");
    // The first one's time does not take the second away; a longer text stays longer.
    world.driver->WaitSeconds(2.6);
    EXPECT_TRUE(hud->Warning->activeSelf());
    EXPECT_EQ(WarningText(), "No free block! Merge or sell a dog first.");
    // 2.6 + 0.6 = 3.2 seconds in total, so the longer text must go somewhere between 2.6 and 3.2
    // seconds.
    world.driver->WaitSeconds(0.6);
    EXPECT_FALSE(hud->Warning->activeSelf());
}

TEST_F(Hud, AWarningIsDrawnAboveEveryWindow) {
    engine::GameObject& canvas = hud->gameObject();
    // Later siblings are drawn over earlier ones, so the notice has to be the canvas's last child.
    // An object appended to the canvas after it would cover it.
    EXPECT_EQ(hud->Warning->transform().GetSiblingIndex(), int(canvas.childCount()) - 1);
}

TEST_F(Hud, BannerShowsOneTypeAtOnceAndSeveralTwoSecondsApart) {
    // The children of this object are indexed by boost type, so type 3 is child 3.
    engine::GameObject* icons = hud->banner->GetChild(0);
    hud->ShowBuffGetBanner({3});
    EXPECT_TRUE(hud->banner->activeSelf());
    EXPECT_TRUE(icons->GetChild(3)->activeSelf());
    // Hides by hand what the first call showed. Otherwise picture 3 could still be on when the
    // loop expects type 1 alone.
    icons->GetChild(3)->SetActive(false);
    hud->banner->SetActive(false);

    hud->ShowBuffGetBanner({1, 2, 3});
    for (int type = 1; type <= 3; ++type) {
        // The frame lets a change due at the end of the previous two-second wait take place before
        // the pictures are read. Type 1 is thus seen at the start, type 2 after about 2 seconds
        // and type 3 after about 4.
        world.driver->Frames(1);
        EXPECT_TRUE(icons->GetChild(type)->activeSelf()) << "type " << type;
        for (int other = 1; other <= 3; ++other) {
            if (other != type) {
                EXPECT_FALSE(icons->GetChild(other)->activeSelf()) << type << " " << other;
            }
        }
        world.driver->WaitSeconds(2);
    }
}

TEST_F(Hud, TheBannerSaysWhatTheBoostIsBesideItsPicture) {
    const std::pair<int, const char*> cases[] = {
        {1, "Speed boost on!"}, {2, "Income boost on!"}, {3, "Gift boxes on the way!"}};
    for (const auto& [type, caption] : cases) {
        SCOPED_TRACE(type);
        hud->ShowBuffGetBanner({type});
        std::vector<std::string> shown;
        // A std::function rather than auto, because the lambda calls itself by name to walk down
        // the tree.
        std::function<void(engine::GameObject&)> collect = [&](engine::GameObject& o) {
            // An inactive object ends the walk for its whole branch, so captions belonging to
            // hidden pictures are not collected.
            if (!o.activeInHierarchy()) {
                return;
            }
            if (auto* label = o.GetComponent<engine::Label>(); label && !label->text().empty()) {
                shown.push_back(label->text());
            }
            for (std::size_t i = 0; i < o.childCount(); ++i) {
                collect(*o.GetChild(i));
            }
        };
        collect(*hud->banner.Get());
        // Comparing the whole list also demands that no second non-empty label is visible on the
        // banner.
        EXPECT_EQ(shown, std::vector<std::string>{caption});
        // Lets this banner run out, so the next type starts with a closed one.
        world.driver->WaitSeconds(2);
        EXPECT_FALSE(hud->banner->activeSelf());
    }
}

TEST_F(Hud, DiamondEffectShowsForTwoAndAHalfSeconds) {
    hud->ShowDiamondAnimation();
    EXPECT_TRUE(hud->diamondAnimation->activeSelf());
    EXPECT_TRUE(hud->diamondImg->GetComponent<engine::Animator>()->GetBool("isDiamondEffect"));
    // 2.4 and then 2.6 seconds bracket the expected 2.5.
    world.driver->WaitSeconds(2.4);
    EXPECT_TRUE(hud->diamondAnimation->activeSelf());
    world.driver->WaitSeconds(0.2);
    EXPECT_FALSE(hud->diamondAnimation->activeSelf());
}

TEST_F(Hud, ButtonsAppearFromLevelThreeAndTheWheelFromEight) {
    EXPECT_FALSE(hud->shopBtn->gameObject().activeSelf());
    // Changing the field alone shows nothing; InitCanvas reads it and switches the buttons.
    DataManager::getMaxBuildLv = 3;
    hud->InitCanvas();
    EXPECT_TRUE(hud->shopBtn->gameObject().activeSelf());
    EXPECT_TRUE(hud->speedBtn->gameObject().activeSelf());
    EXPECT_FALSE(hud->spin->activeSelf());
    DataManager::getMaxBuildLv = 8;
    hud->InitCanvas();
    EXPECT_TRUE(hud->spin->activeSelf());
    // Going back to level 1 does not take the wheel away: InitCanvas shows it from level 8 but
    // does not hide it again.
    DataManager::getMaxBuildLv = 1;
    hud->InitCanvas();
    EXPECT_TRUE(hud->spin->activeSelf());
}

TEST_F(Hud, SecondCoinPurchaseOfALevelPaysGrowthAndDiscount) {
    const auto level1 = testing_support::ShippedCoinPrice(1);
    // A cut of 0.2 leaves a factor of 0.8. It is set before the first InitShowBuild to prove that
    // the first purchase ignores it.
    DataManager::buffCutPrice = 0.2f;
    hud->InitShowBuild();
    EXPECT_DOUBLE_EQ(hud->showPriceBigNumber.ToDouble(), level1.first);  // no discount on the first
    // The second purchase uses the grown price and then the cut. If After(2) were 120, the button
    // would ask 120 * 0.8 = 96.
    hud->showBuildModel->BuyNum = 2;
    hud->InitShowBuild();
    // The discount factor is formed in single precision.
    const double cut = level1.After(2) * double(1.0f - 0.2f);
    EXPECT_NEAR(hud->showPriceBigNumber.ToDouble(), cut, 1e-4 * cut);
    EXPECT_EQ(hud->showBuildPriceText->text(), BigNumber(cut, 1).ToString());
}

TEST_F(Hud, RatingFeedbackOpensMailAndRatingPaysTwentyDiamondsOnce) {
    hud->CongratulationViewDisableActionBack(0);
    ASSERT_TRUE(hud->rateView->activeSelf());
    world.driver->TapButton("Canvas/RateView/Panel/FeedbackBtn");
    ASSERT_EQ(world.urls->opened.size(), 1u);
    EXPECT_EQ(world.urls->opened[0], "mailto:support@lapdogs.example");
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), 0);

    // Sending feedback does not settle the question: it pays nothing, and the same call opens the
    // view again.
    hud->CongratulationViewDisableActionBack(0);
    world.driver->TapButton("Canvas/RateView/Panel/RateBtn");
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), 20);
    // The list keeps the mail link from before, so the store page is the second entry. The ASSERT
    // guards the index below.
    ASSERT_EQ(world.urls->opened.size(), 2u);
    EXPECT_EQ(world.urls->opened[1],
              "https://play.google.com/store/apps/details?id=com.lapdogs.game");

    // Once the rate button was pressed, the question stays closed, so the 20 diamonds cannot be
    // collected again this way.
    hud->CongratulationViewDisableActionBack(0);
    EXPECT_FALSE(hud->rateView->activeSelf());
}

TEST_F(Hud, RefusedOrUnavailableRatingIsNeverAskedAgain) {
    world.storeReview->canRequest = false;
    hud->CongratulationViewDisableActionBack(0);
    EXPECT_FALSE(hud->rateView->activeSelf());
    // Being unavailable is not remembered: the same call opens the question as soon as canRequest
    // is true.
    world.storeReview->canRequest = true;
    hud->CongratulationViewDisableActionBack(0);
    ASSERT_TRUE(hud->rateView->activeSelf());
    // This answer is remembered: the next call leaves the view closed although canRequest is still
    // true.
    world.driver->TapButton("Canvas/RateView/Panel/NeverBtn");
    hud->CongratulationViewDisableActionBack(0);
    EXPECT_FALSE(hud->rateView->activeSelf());
    EXPECT_TRUE(world.urls->opened.empty());
}

}  // namespace
