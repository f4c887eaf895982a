/*
 * Drives the diamond store in the main scene with a fake purchase service in place of the payment
 * dialog. A tap on a row's buy button leaves the purchase pending until Finish hands back an
 * outcome, unless a result was queued beforehand. The tests then compare the balance, the
 * attribution events, the isAd flag and the loading overlay to see how the purchase ended. Saved
 * values have to be written before Open() builds the scene, and Events() holds only what was sent
 * after that. The last test reaches the store from other places where diamonds run short.
 */
#include <gtest/gtest.h>

#include "ads/DiamondItemView.h"
#include "ads/PurchaseEvents.h"
#include "board/BlocksManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/desktop/EscapeKey.h"
#include "rewards/RewardWorld.h"
#include "ui/BuildFreeUpView.h"

namespace {

using platform::PurchaseOutcome;
using rewards_test::Amount;
using rewards_test::RewardWorld;

// Rows count from 0 in the order of Packs, so BuyPath(1) gives
// "Canvas/DiamondStore/Panel/Items/1/BuyBtn", the button of the 180 pack.
std::string BuyPath(int row) {
    return "Canvas/DiamondStore/Panel/Items/" + std::to_string(row) + "/BuyBtn";
}

// `product` is compared with the string the purchase service receives, so it has to match
// character for character. `diamonds` doubles as the expected balance because the world starts
// with none.
struct PackCase {
    int row;
    const char* product;
    double diamonds;
    const char* event;
};

const PackCase Packs[] = {
    {0, "30 Diamonds Pack", 30, "but_0.99"},      {1, "180 Diamonds Pack", 180, "but_4.99"},
    {2, "420 Diamonds Pack", 420, "but_9.99"},    {3, "960 Diamonds Pack", 960, "but_19.99"},
    {4, "2550 Diamonds Pack", 2550, "but_49.99"}, {5, "5700 Diamonds Pack", 5700, "but_99.99"},
};

class DiamondPack : public ::testing::TestWithParam<PackCase> {};

TEST_P(DiamondPack, ABoughtPackPaysItsDiamondsAndSendsItsEvent) {
    const PackCase& c = GetParam();
    RewardWorld world;
    world.store->SetInt("AccumulativeDiamond", 500);  // past the milestones: only the pack's event
    world.Open();
    world.Tap("Canvas/TopBar/DiamondPanel", 2);
    world.Tap(BuyPath(c.row));
    // The whole list is compared, so a tap that started two purchases would fail as well. Without
    // a pending purchase the checks after Finish would mean nothing, hence the ASSERT.
    ASSERT_EQ(world.purchases->bought, std::vector<std::string>{c.product});
    EXPECT_TRUE(PlaneGameManager::isAd);
    EXPECT_TRUE(world.LoadingShown());
    ASSERT_TRUE(world.purchases->Finish(PurchaseOutcome::Bought));
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), c.diamonds);
    EXPECT_EQ(world.Events(), std::vector<std::string>{c.event});
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_FALSE(world.LoadingShown());
    EXPECT_TRUE(world.IsOpen(world.canvas->diamondAnimation.Get()));
    // Looks the balance up under its key as well as in DataManager, so a payment that reaches only
    // one of them fails.
    EXPECT_EQ(ManagerUserInfo::GetDoubleDataByKey("Diamond"), c.diamonds);
}

// GoogleTest needs a unique name for each case, so two entries in Packs must not share a row
// number.
INSTANTIATE_TEST_SUITE_P(Store, DiamondPack, ::testing::ValuesIn(Packs),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

TEST(DiamondStore, RowsShowTheTableAndTheFirstPackHasNoBonus) {
    RewardWorld world;
    world.Open();
    world.Tap("Canvas/TopBar/DiamondPanel", 2);
    engine::GameObject* items = world.scene->Find("Canvas/DiamondStore/Panel/Items");
    ASSERT_NE(items, nullptr);
    // Stops before GetChild(1) is dereferenced if the rows were not built.
    ASSERT_EQ(items->childCount(), 6u);
    auto* second = items->GetChild(1)->GetComponent<DiamondItemView>();
    EXPECT_EQ(second->DiamondValueText->text(), "180");
    EXPECT_EQ(second->PriceText->text(), "$4.99");
    EXPECT_EQ(second->BonusText->text(), "20%");
    EXPECT_TRUE(second->Bonus->activeSelf());
    EXPECT_FALSE(second->Hot->activeSelf());
    EXPECT_FALSE(items->GetChild(0)->GetComponent<DiamondItemView>()->Bonus->activeSelf());
    EXPECT_EQ(second->Icon->sprite()->path, "Sprites/diamond_items_17");
    EXPECT_FALSE(world.diamondStore->GetComponent<DiamondStoreView>()->Discount->activeSelf());
}

// The running total starts at 0 here, so 180 diamonds pass 50, 100 and 150 in one payment. The
// vector comparison also fixes the order: all three milestones come before the pack's own event.
TEST(DiamondStore, OnAFreshGameThe180PackReportsTheMilestonesFirst) {
    RewardWorld world;
    world.Open();
    // A queued result answers the purchase by itself, which is why no Finish call follows the tap.
    world.purchases->results = {PurchaseOutcome::Bought};
    world.Tap("Canvas/TopBar/DiamondPanel", 2);
    world.Tap(BuyPath(1));
    EXPECT_EQ(world.Events(),
              (std::vector<std::string>{"diamond_50", "diamond_100", "diamond_150", "but_4.99"}));
    EXPECT_EQ(DataManager::accumulativeDiamond, 180);
}

TEST(DiamondStore, CancelledAndFailedPurchasesPayNothingAndAreNotTimeAway) {
    // Each outcome gets a fresh world, so neither events nor balance carry over from the one
    // before.
    for (PurchaseOutcome outcome : {PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
        RewardWorld world;
        world.Open();
        world.Tap("Canvas/TopBar/DiamondPanel", 2);
        world.Tap(BuyPath(2));
        // Going to the background while the dialog is in front is not time away.
        world.driver->Pause();
        EXPECT_FALSE(PlaneGameManager::isBack);
        // The answer arrives while the game is still paused, so the outcome is handled before
        // Resume runs.
        ASSERT_TRUE(world.purchases->Finish(outcome));
        world.driver->Resume();
        EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 0);
        EXPECT_TRUE(world.Events().empty());
        EXPECT_FALSE(PlaneGameManager::isAd);
        EXPECT_FALSE(world.LoadingShown());
        // The next return from the background counts again.
        world.driver->Pause();
        EXPECT_TRUE(PlaneGameManager::isBack);
        world.driver->Resume();
    }
}

TEST(DiamondStore, AFailedPurchaseSaysSoAndACancelledOneSaysNothing) {
    for (PurchaseOutcome outcome : {PurchaseOutcome::Failed, PurchaseOutcome::Cancelled}) {
        RewardWorld world;
        world.Open();
        world.Tap("Canvas/TopBar/DiamondPanel", 2);
        world.Tap(BuyPath(2));
        ASSERT_TRUE(world.purchases->Finish(outcome));
        world.driver->Frames(1);
        // WarningText returns an empty string when the warning line is hidden, so the cancelled
        // case shows that no message appeared.
        EXPECT_EQ(world.WarningText(), outcome == PurchaseOutcome::Failed
                                           ? "The purchase did not go through. Nothing was charged."
                                           : "");
    }
}

TEST(DiamondStore, APurchaseStillOutWhenTheStoreClosesStillPays) {
    RewardWorld world;
    world.Open();
    world.Tap("Canvas/TopBar/DiamondPanel", 2);
    world.Tap(BuyPath(0));
    // Closes the store with the purchase still pending. The overlay and window flags must clear at
    // once, while the payment still has to arrive later without the window.
    world.diamondStore->GetComponent<DiamondStoreView>()->CloseCallBack();
    EXPECT_FALSE(world.LoadingShown());
    EXPECT_EQ(world.Flags(), std::make_tuple(false, false, false));
    ASSERT_TRUE(world.purchases->Finish(PurchaseOutcome::Bought));
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 30);
    // The answer came once: nothing more is paid.
    EXPECT_FALSE(world.purchases->Finish(PurchaseOutcome::Bought));
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 30);
}

TEST(DiamondStore, AServiceNotStartedTakesNoPurchaseAndTheOverlayStaysUntilTheStoreCloses) {
    RewardWorld world;
    // Set before Open() so that the store is built with the service already not started.
    world.purchases->initialized = false;
    world.Open();
    world.Tap("Canvas/TopBar/DiamondPanel", 2);
    world.Tap(BuyPath(0));
    EXPECT_TRUE(world.purchases->bought.empty());
    EXPECT_FALSE(PlaneGameManager::isAd);
    // The overlay shows although no purchase began, so no answer will come to hide it; closing the
    // store below is what removes it.
    EXPECT_TRUE(world.LoadingShown());
    std::vector<engine::UiDrawItem> scratch;
    ASSERT_TRUE(platform::CloseTopmostWindow(*world.scene, scratch));  // Escape
    world.driver->Frames(1);
    EXPECT_FALSE(world.IsOpen(world.diamondStore));
    EXPECT_FALSE(world.LoadingShown());
}

TEST(DiamondStore, AProductNotSoldGrantsNothing) {
    RewardWorld world;
    world.Open();
    // Raised by hand because no purchase is begun here. The completion handler has to clear the
    // flag even for a product it does not know.
    PlaneGameManager::isAd = true;
    PurchaseEvents::RaiseCompleted("31 Diamonds Pack");
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 0);
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_TRUE(world.Events().empty());
}

TEST(DiamondStore, ShortDiamondsOpenTheStoreWhereTheyUsedToStop) {
    RewardWorld world;
    world.Open();
    // A diamond purchase of a unit.
    auto& record = dynamic_cast<ModelBuild&>(*DataManager::buildInfoList[9]);
    auto* board = world.scene->FindObjectOfType<BlocksManager>();
    // The price is 5 diamonds against a balance of 0. The refusal shows as a return value of 0 and
    // an unchanged HistoryHaveNum.
    EXPECT_EQ(board->CreatBuildingByCoin(BigNumber(5, 1), record, 10, 1), 0);
    EXPECT_TRUE(world.IsOpen(world.diamondStore));
    EXPECT_EQ(record.HistoryHaveNum, 0);
    world.Tap("Canvas/DiamondStore/Panel/Close");
    EXPECT_FALSE(world.IsOpen(world.diamondStore));

    // The free-upgrade window's diamond button.
    world.canvas->buildingFreeUp->SetActive(true);
    world.driver->Frames(1);
    world.canvas->buildingFreeUp->GetComponent<BuildFreeUpView>()->BtnBuyCallBack();
    EXPECT_TRUE(world.IsOpen(world.diamondStore));
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 0);
}

}  // namespace
