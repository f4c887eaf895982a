/*
 * Buys upgrades in the shop's boost tab by tapping scene paths, then checks the static game
 * values, the stored settings and the labels on screen. Starting balances go into the store before
 * the world is opened, so the game loads them like a saved player's. OpenBoosts brings the tab up,
 * Entry finds the wanted upgrade in it and BuyPath gives the path to tap. A purchase closes the
 * shop, so a test that buys twice opens the tab and looks up its entry again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/ManagerUserInfo.h"
#include "rewards/RewardWorld.h"
#include "ui/CongratulationWindowView.h"
#include "ui/OtherItemView.h"
#include "ui/ShopManager.h"

namespace {

using rewards_test::Amount;
using rewards_test::RewardWorld;

/// The boost tab of the shop, open.
void OpenBoosts(RewardWorld& world) {
    // A purchase before left its congratulation window up: the player closes it first.
    if (world.IsOpen(world.canvas->congratulationView.Get())) {
        world.Tap("Canvas/CongratulationView/Panel/Close");
    }
    world.Tap("Canvas/ShopBtn", 2);
    world.Tap("Canvas/Store/Panel/OtherBtn", 2);
}

/// The boost entry showing the upgrade of that type and level, while it is in view.
OtherItemView* Entry(RewardWorld& world, int type, int level) {
    engine::GameObject* content = world.scene->Find("Canvas/Store/Panel/OtherList/Content");
    for (std::size_t i = 0; content && i < content->childCount(); ++i) {
        auto* view = content->GetChild(i)->GetComponent<OtherItemView>();
        // Inactive entries are passed over, and buffModel is tested before its type and level are
        // read, so an entry without an upgrade is skipped.
        if (view && view->gameObject().activeSelf() && view->buffModel &&
            view->buffModel->BuffType == type && view->buffModel->BuffLv == level) {
            return view;
        }
    }
    return nullptr;
}

std::string BuyPath(OtherItemView& entry) {
    return entry.buyBtn->gameObject().Path();
}

TEST(Upgrades, RunwayLevelsRaiseTheIncomeMultiplierAndUnlockTheNext) {
    RewardWorld world;
    world.store->SetString("PathCoins", "10000");
    world.Open();
    OpenBoosts(world);
    OtherItemView* first = Entry(world, 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pathNameText->text(), "Runway 1");
    EXPECT_EQ(first->descriptionText->text(), "Earnings +10%");
    EXPECT_EQ(first->priceText->text(), "700");
    EXPECT_TRUE(first->buyBtn->interactable);
    OtherItemView* locked = Entry(world, 1, 2);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->buyBtn->interactable);
    EXPECT_TRUE(locked->lockImg->gameObject().activeSelf());

    world.Tap(BuyPath(*first));
    EXPECT_FALSE(world.IsOpen(world.canvas->store.Get())) << "buying closes the shop";
    EXPECT_EQ(world.Flags(), std::make_tuple(false, false, false));
    EXPECT_DOUBLE_EQ(Amount(DataManager::pathCoins), 10000 - 700);
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 1.1f);
    // Holds the owned level less one: -1 with nothing bought, 0 after level 1, 1 after level 2.
    EXPECT_EQ(DataManager::equipmentId1, 0);
    EXPECT_FLOAT_EQ(ManagerUserInfo::GetFloatDataByKey("IncomeBuffNum"), 1.1f);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("equipmentId1"), 0);
    EXPECT_EQ(world.canvas->playerBuffText->text(), "Earnings x1.1");
    // The congratulation window shows the upgrade bought, framed, with its picture.
    engine::GameObject* notice = world.canvas->congratulationView.Get();
    ASSERT_TRUE(world.IsOpen(notice));
    auto* view = notice->GetComponent<CongratulationWindowView>();
    EXPECT_EQ(view->des->text(), "Earnings +10%");
    EXPECT_EQ(view->icon->sprite()->path, OtherItemView::IconPath(1, 1));
    EXPECT_TRUE(view->frameIcon->activeSelf());
    world.Tap("Canvas/CongratulationView/Panel/Close");

    // Level 2 (value 0.2) is on sale now; buying it sets the multiplier to 1.2.
    OpenBoosts(world);
    OtherItemView* second = Entry(world, 1, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->buffModel->BuffState, OtherItemView::BuyableState);
    EXPECT_EQ(Entry(world, 1, 1)->priceText->text(), "Owned");
    world.Tap(BuyPath(*second));
    // A level replaces the one before it: 1 + 0.2 = 1.2, where adding it to level 1 would give
    // 1.3.
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 1.2f);
    EXPECT_EQ(DataManager::equipmentId1, 1);
    EXPECT_DOUBLE_EQ(Amount(DataManager::pathCoins), 10000 - 700 - 5600);

    // The income label and the runners' laps pay with the multiplier.
    DataManager::incomeSec = BigNumber(250, 1);
    world.driver->Frames(1);
    EXPECT_EQ(world.canvas->incomeSecText->text(), "450/s");  // 250 × 1.2 × 1.5
}

TEST(Upgrades, DiscountLevelCutsUnitPricesFromTheSecondPurchase) {
    RewardWorld world;
    world.store->SetString("PathCoins", "1000");
    world.Open();
    auto& record = dynamic_cast<ModelBuild&>(*world.canvas->showBuildModel);
    record.BuyNum = 2;
    // Works the shown price out again for the count just set; without this, the price read next
    // would still be the one for the old count.
    world.canvas->InitShowBuild();
    const double before = Amount(world.canvas->showPriceBigNumber);
    OpenBoosts(world);
    OtherItemView* discount = Entry(world, 2, 1);
    ASSERT_NE(discount, nullptr);
    EXPECT_EQ(discount->descriptionText->text(), "Dogs 3% off");
    world.Tap(BuyPath(*discount));
    EXPECT_FLOAT_EQ(DataManager::buffCutPrice, 0.03f);
    EXPECT_EQ(DataManager::equipmentId2, 0);
    EXPECT_FLOAT_EQ(ManagerUserInfo::GetFloatDataByKey("CutPriceBuffNum"), 0.03f);
    // The factor is subtracted in float and then widened, which is not exactly 0.97 in double, so
    // the comparison allows a millionth of the price.
    EXPECT_NEAR(Amount(world.canvas->showPriceBigNumber), before * double(1.0f - 0.03f),
                before * 1e-6);
    EXPECT_DOUBLE_EQ(Amount(DataManager::pathCoins), 1000 - 350);
}

TEST(Upgrades, AnUpgradeDearerThanThePathCoinsCannotBeBought) {
    RewardWorld world;
    // One coin short of the 700 that runway level 1 costs.
    world.store->SetString("PathCoins", "699");
    world.Open();
    OpenBoosts(world);
    OtherItemView* first = Entry(world, 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->buyBtn->interactable);
    first->BuyBtnCallBack();  // even a press that reaches it changes nothing
    EXPECT_DOUBLE_EQ(Amount(DataManager::pathCoins), 699);
    EXPECT_EQ(DataManager::equipmentId1, -1);
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 1.0f);
}

TEST(Upgrades, ARunwayBoughtDuringAnIncomeBoostKeepsItsValueWhenTheBoostEnds) {
    RewardWorld world;
    world.store->SetString("PathCoins", "1000");
    world.store->SetFloat("BuffIncomeTime", 5);
    world.Open();
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 5.0f);
    OpenBoosts(world);
    world.Tap(BuyPath(*Entry(world, 1, 1)));
    // Boost and runway multiply: 5 × 1.1 = 5.5, where adding the runway's 0.1 would give 5.1.
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 5.5f);
    // Six seconds outlast the five stored, so the boost's factor is gone and the runway's 1.1
    // remains.
    world.driver->WaitSeconds(6);
    EXPECT_FALSE(PlaneGameManager::isIncomeUp);
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 1.1f);
}

TEST(Upgrades, AnUnreadableValueCountsAsNothing) {
    // Declared before the world, so it is destroyed after it and the world never outlives its
    // assets folder.
    testing_support::TempFolder copy;
    // The trailing "/." copies the contents of the assets folder straight into the copy, not into
    // a subfolder of it.
    ASSERT_EQ(
        std::system(("cp -r " + std::string(LAPDOGS_ASSETS_DIR) + "/. " + copy.Path()).c_str()), 0);
    const std::string table = copy.Path() + "/config/BuffInfo.xml";
    std::stringstream text;
    text << std::ifstream(table).rdbuf();
    std::string xml = text.str();
    const std::string cell = "<BuffValue>0.1</BuffValue>";
    // Guards the replacement below, which would throw on npos if the table no longer held this
    // cell. Only the first match is changed.
    ASSERT_NE(xml.find(cell), std::string::npos);
    xml.replace(xml.find(cell), cell.size(), "<BuffValue>ten</BuffValue>");
    // The temporary stream is closed at the end of this statement, so the edited table is fully
    // written before the game opens it.
    std::ofstream(table) << xml;

    RewardWorld world(copy.Path());
    world.store->SetString("PathCoins", "1000");
    world.Open();
    OpenBoosts(world);
    OtherItemView* first = Entry(world, 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->descriptionText->text(), "Earnings +0%");
    world.Tap(BuyPath(*first));
    // The value reads as 0, so the multiplier stays at 1 + 0 = 1.0, yet the purchase goes through
    // and the level is recorded.
    EXPECT_FLOAT_EQ(DataManager::buffIncome, 1.0f);
    EXPECT_EQ(DataManager::equipmentId1, 0);
}

}  // namespace
