/*
 * Drives the shop through taps in a ShopWorld and checks prices, purchases, the free upgrade
 * window and the free unit offer. A test first sets the highest level, coins, diamonds and random
 * draws, then opens the shop and taps, because the entries are laid out from that state. Results
 * are read from the shared DataManager, the unit records and the widgets themselves. Expected
 * prices come from the shipped price table, so most tests hold no coin amounts of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/RewardedAdRequest.h"
#include "board/BuildPrice.h"
#include "core/ModelTask.h"
#include "game/ManagerUserInfo.h"
#include "platform/engine/RectTransform.h"
#include "shop/ShopWorld.h"
#include "support/ShippedPrices.h"
#include "ui/BuildFreeUpView.h"

namespace {

using shop_test::ShopWorld;

/// The amount of a big number as a plain double, for comparisons in tests.
double Amount(const BigNumber& n) {
    // Units count in steps of a thousand starting at 1, so {5, 1} is 5 and {1, 3} is 1000000.
    return n.number * std::pow(1000.0, n.units - 1);
}

/// Coins enough for any purchase of the low levels that these tests make.
constexpr double Plenty = 10000000;

// The price of the first purchase, before any growth.
double Level1Price() {
    return testing_support::ShippedCoinPrice(1).first;
}

std::string ButtonText(ShopItemView& entry) {
    return entry.buyBtnText->text();
}

// The icon beside the price tells how an entry is paid: priceSps_0 for diamonds, 1 for coins, 2
// for free and 3 for a level still locked.
std::string PriceKind(ShopItemView& entry) {
    return entry.priceImg->sprite()->path;
}

std::string Face(ShopItemView& entry) {
    return entry.buyBtn->GetComponent<engine::UiImage>()->sprite()->path;
}

TEST(ShopPrice, FirstPurchaseAtBasePriceEvenWithDiscountThenGrownAndCut) {
    ShopWorld world;
    DataManager::buffCutPrice = 0.1f;
    const ConfigRow& row = DataManager::buildConfigList[0];
    const auto level1 = testing_support::ShippedCoinPrice(1);
    // Subtracted as floats and widened afterwards. The same sum in doubles differs by about 2e-8,
    // more than the tolerance of 1e-9 used below.
    const double cut = double(1.0f - 0.1f);
    // With no purchase so far the discount is left out. From the first one on, the price is the
    // base times the growth to the power of the purchases, times the cut.
    EXPECT_DOUBLE_EQ(Amount(BuildPrice::CoinPrice(row, 0)), level1.first);
    EXPECT_NEAR(Amount(BuildPrice::CoinPrice(row, 1)), level1.first * level1.growth * cut,
                1e-9 * level1.first);
    EXPECT_NEAR(Amount(BuildPrice::CoinPrice(row, 3)),
                level1.first * std::pow(level1.growth, 3) * cut, 1e-9 * level1.first);

    world.Reach(3);
    // Enough for both purchases, with the amounts left over compared below.
    const double coins = 100 * level1.first;
    world.SetCoins(coins, 1);
    world.OpenShop();
    ShopItemView& entry = *world.Entry(1);
    EXPECT_EQ(ButtonText(entry), BigNumber(level1.first, 1).ToString());
    world.driver->TapButton(world.BuyPath(1));
    EXPECT_NEAR(Amount(DataManager::coins), coins - level1.first, 1e-6);
    // Worked out with one purchase on record, which is the state after the tap above.
    const double second = Amount(BuildPrice::CoinPrice(row, 1));
    EXPECT_EQ(ButtonText(entry), BigNumber(second, 1).ToString());
    world.driver->TapButton(world.BuyPath(1));
    EXPECT_NEAR(Amount(DataManager::coins), coins - level1.first - second, 0.01);
    EXPECT_EQ(ShopWorld::Record(1).BuyNum, 2);
    // The entry keeps its own count, which has to move along with the record.
    EXPECT_EQ(entry.buyNum, 2);
    EXPECT_EQ(world.UnitsOfLevel(1), 3);  // the new player's dog and two bought
}

TEST(ShopZones, EveryZoneAtSetUpAndAfterThePerStepRefresh) {
    ShopWorld world;
    world.Reach(6);
    // The coin limit M = 1 with the highest level G = 6 = M + 5: every zone is in view.
    DataManager::maxBuildByCoinLv = 1;
    const auto price = [](int level) { return testing_support::ShippedCoinPrice(level).first; };
    const auto priceText = [&](int level) { return BigNumber(price(level), 1).ToString(); };
    // Covers level 1 and nothing above it, so the refresh further down must find the higher
    // entries too dear.
    world.SetCoins(price(1) + 1, 1);
    // Checked right after opening and before any frame runs, because the refresh rewrites the
    // texts and buttons.
    world.canvas->ShowShop();

    struct Expected {
        int level;
        // 0 is coins, 1 is diamonds and 2, seen in the free unit tests, is a watched video.
        int payType;
        bool enabled;
        const char* text;
        const char* kind;
        bool grey;
    };
    // With the limit at 1, level 1 sells for coins, 2 and 3 for diamonds, 4 and 5 are greyed, 6 is
    // the highest reached and 7 is beyond it. A locked entry names its own level plus 4: level 4
    // unlocks at 8 and level 7 at 11.
    const Expected setUp[] = {
        {1, 0, true, "", "Sprites/priceSps_1", false},   // coins: the price, checked below
        {2, 1, true, "4", "Sprites/priceSps_0", false},  // diamonds
        {3, 1, true, "5", "Sprites/priceSps_0", false},
        {4, 0, false, "Unlocks at dog level 8", "Sprites/priceSps_3",
         true},  // greyed: the unlock number
        {5, 0, false, "Unlocks at dog level 9", "Sprites/priceSps_3", true},
        {6, 0, false, "", "Sprites/priceSps_1", false},  // above: coin icon, no price
        {7, 0, false, "Unlocks at dog level 11", "Sprites/priceSps_3", true},  // hidden
    };
    for (const Expected& e : setUp) {
        ShopItemView& entry = *world.Entry(e.level);
        SCOPED_TRACE(e.level);
        EXPECT_EQ(entry.payType, e.payType);
        EXPECT_EQ(entry.buyBtn->interactable, e.enabled);
        EXPECT_EQ(ButtonText(entry), e.level == 1 ? priceText(1) : e.text);
        EXPECT_EQ(PriceKind(entry), e.kind);
        EXPECT_EQ(entry.grayImg->activeSelf(), e.grey);
    }
    EXPECT_EQ(Face(*world.Entry(2)), "Sprites/BtnDiamond");
    // A level not reached yet shows neither its name nor its icon.
    EXPECT_EQ(world.Entry(7)->buildNameText->text(), "???????");
    EXPECT_TRUE(world.Entry(7)->questionMarkText->gameObject().activeSelf());
    EXPECT_FALSE(world.Entry(7)->icon->activeSelf());
    EXPECT_EQ(world.Entry(6)->buildNameText->text(),
              ConfigFileMgr::GetContentByKey("Building6").value());

    // The refresh shows the coin price of greyed entries and those above them...
    world.driver->WaitSeconds(0.1);
    for (int level : {4, 5, 6}) {
        EXPECT_EQ(ButtonText(*world.Entry(level)), priceText(level)) << level;
    }
    // The refresh gives no price to a level beyond the highest one.
    EXPECT_EQ(ButtonText(*world.Entry(7)), "Unlocks at dog level 11");
    // Level 6 was enabled at set-up; the refresh turns it off as well while the coins fall short.
    for (int level : {4, 5, 6, 7}) {
        EXPECT_FALSE(world.Entry(level)->buyBtn->interactable) << level;
    }
    // ...and they become buyable with coins once the coins cover it.
    const double coins = price(6) + 1;
    // The price of the dearest of the three entries, plus one.
    world.SetCoins(coins, 1);
    world.driver->WaitSeconds(0.05);
    for (int level : {4, 5, 6}) {
        EXPECT_TRUE(world.Entry(level)->buyBtn->interactable) << level;
    }
    // No amount of coins opens a level that has not been reached.
    EXPECT_FALSE(world.Entry(7)->buyBtn->interactable);

    world.driver->TapButton(world.BuyPath(4));
    EXPECT_NEAR(Amount(DataManager::coins), coins - price(4), 1e-6);
    EXPECT_EQ(ShopWorld::Record(4).BuyNum, 1);
    EXPECT_EQ(world.UnitsOfLevel(4), 1);
    // A coin entry stays enabled when the coins fall below its price.
    world.SetCoins(10, 1);
    world.driver->WaitSeconds(0.05);
    EXPECT_TRUE(world.Entry(4)->buyBtn->interactable);
    world.driver->TapButton(world.BuyPath(4));
    // As the button stays enabled, the press itself has to check the coins and refuse.
    EXPECT_EQ(world.WarningText(), ConfigFileMgr::GetContentByKey("NoMoreCoin").value());
    EXPECT_EQ(ShopWorld::Record(4).BuyNum, 1);
}

TEST(ShopBuying, DiamondEntryNeverRollsAndCountsNoCoinPurchase) {
    ShopWorld world;
    world.Reach(4);  // coin limit 2: levels 3 and 4 sell for diamonds
    // The draw that makes a coin purchase at the limit open the upgrade window, as FreeUpWindow
    // uses it. With it set, a roll made by mistake would show.
    world.random->fallback = 1;
    DataManager::diamond = BigNumber(100, 1);
    world.OpenShop();
    // Counted after opening, so draws made while the shop is built do not matter.
    const int drawsBefore = world.random->draws;
    world.driver->TapButton(world.BuyPath(3));

    EXPECT_EQ(world.random->draws, drawsBefore);
    EXPECT_FALSE(world.canvas->buildingFreeUp->activeSelf());
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 95);
    EXPECT_EQ(world.UnitsOfLevel(3), 1);
    // BuyNum raises the coin price, so a purchase with diamonds must leave it alone.
    // HistoryHaveNum counts the unit whichever way it was paid for.
    EXPECT_EQ(ShopWorld::Record(3).BuyNum, 0);
    EXPECT_EQ(ShopWorld::Record(3).HistoryHaveNum, 1);
}

TEST(ShopBuying, QuickBuyNeverRollsForAnUpgrade) {
    ShopWorld world;
    world.Reach(3);
    world.random->fallback = 1;
    world.SetCoins(Plenty, 1);
    const int drawsBefore = world.random->draws;
    // The button on the main screen buys without the shop being open. Its level is 1 here, the
    // level that would roll in the shop.
    world.driver->TapButton("Canvas/ShowBuild");
    EXPECT_EQ(world.random->draws, drawsBefore);
    EXPECT_FALSE(world.canvas->buildingFreeUp->activeSelf());
    // The new player's dog and the one just bought.
    EXPECT_EQ(world.UnitsOfLevel(1), 2);
}

TEST(ShopBuying, FullBoardWarnsAndChangesNothing) {
    ShopWorld world;
    world.Reach(3);
    world.SetCoins(Plenty, 1);
    world.FillBoard();
    world.OpenShop();
    // A copy, so that it keeps the numbers from before the tap.
    const ModelBuild before = ShopWorld::Record(1);
    world.driver->TapButton(world.BuyPath(1));

    EXPECT_EQ(world.WarningText(), ConfigFileMgr::GetContentByKey("WarningNoMoreBlock").value());
    // The board is checked before any coins are taken.
    EXPECT_DOUBLE_EQ(Amount(DataManager::coins), Plenty);
    EXPECT_EQ(ShopWorld::Record(1).BuyNum, before.BuyNum);
    EXPECT_EQ(ShopWorld::Record(1).HistoryHaveNum, before.HistoryHaveNum);
    EXPECT_FALSE(world.canvas->buildingFreeUp->activeSelf());
}

TEST(ShopBuying, PurchasesFromLevelEightAdvanceOpenQuestsOfThatLevel) {
    struct Case {
        int highest;
        int level;  // bought from the shop: a coin entry or a diamond entry
        // How far the open quest must move on: not at all while the highest level is 7, by one
        // from 8 on.
        int advanced;
    };
    const Case cases[] = {{7, 1, 0}, {8, 1, 1}, {8, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest * 100 + c.level);
        // A new world for each case, so that units, records and quests do not add up.
        ShopWorld world;
        world.Reach(c.highest);
        world.SetCoins(Plenty, 1);
        DataManager::diamond = BigNumber(100, 1);
        auto open = std::make_shared<ModelTask>();
        open->TaskId = "1001";
        open->NeedBuildLv = c.level;
        open->NeedAchieveNum = 1;
        // The same quest in all but its id and its collected state, so only that state can explain
        // a difference.
        auto collected = std::make_shared<ModelTask>(*open);
        collected->TaskId = "1002";
        collected->IsGet = 1;
        DataManager::taskInfoList = {open, collected};
        world.OpenShop();
        world.driver->TapButton(world.BuyPath(c.level));

        // Level 1 counts the new player's dog too; level 5 starts with none.
        EXPECT_EQ(world.UnitsOfLevel(c.level), c.level == 1 ? 2 : 1);
        EXPECT_EQ(open->CurAchieveNum, c.advanced);
        EXPECT_EQ(collected->CurAchieveNum, 0);
        // One purchase fulfils the quest, as it needs only 1, and the mark for news appears with
        // it.
        EXPECT_EQ(world.canvas->questsNewObj->activeSelf(), c.advanced == 1);
    }
}

TEST(ShopWindow, OpenHoldsTheScreenAndCloseEmptiesBothLists) {
    ShopWorld world;
    world.Reach(3);
    ShopManager& shop = world.OpenShop();
    EXPECT_TRUE(world.canvas->isOnShop);
    // Both flags are set while the shop is open and have to be cleared again on closing.
    EXPECT_TRUE(world.canvas->isUILayer);
    EXPECT_TRUE(shop.isLoadBuild);
    EXPECT_EQ(world.scene->Find("Canvas/Store/Panel/BuildBtn/Selected")->name(), "Selected");

    world.driver->TapButton("Canvas/Store/Panel/OtherBtn");
    EXPECT_TRUE(shop.isLoadOther);
    EXPECT_FALSE(shop.buildScrollView->gameObject().activeSelf());
    EXPECT_TRUE(world.scene->Find("Canvas/Store/Panel/OtherBtn/Selected"));
    world.driver->TapButton("Canvas/Store/Panel/BuildBtn");
    // The entry is back after the change of tabs.
    EXPECT_TRUE(world.Entry(1));

    // A changed discount redraws the prices when the unit tab is chosen again.
    DataManager::buffCutPrice = 0.25f;
    world.driver->TapButton("Canvas/Store/Panel/BuildBtn");
    world.driver->Frames(1);
    // An exact comparison works because 0.25 has an exact float value.
    EXPECT_EQ(shop.discount, 0.25f);
    EXPECT_TRUE(world.Entry(1)->discountIcon->activeSelf());
    EXPECT_EQ(world.Entry(1)->discountText->text(), "25%\noff");

    // Closing is refused while a rewarded video is being waited for.
    world.canvas->isAdLoading = true;
    world.driver->TapButton("Canvas/Store/Panel/Close");
    EXPECT_TRUE(world.canvas->store->activeSelf());
    world.canvas->isAdLoading = false;
    world.driver->TapButton("Canvas/Store/Panel/Close");
    world.driver->Frames(1);
    EXPECT_FALSE(world.canvas->store->activeSelf());
    EXPECT_FALSE(world.canvas->isOnShop);
    EXPECT_FALSE(world.canvas->isUILayer);
    EXPECT_FALSE(shop.isLoadBuild);
    // The entries are gone and isLoadBuild is cleared, so the next opening starts from an empty
    // list.
    EXPECT_EQ(shop.buildScrollView->content->gameObject().childCount(), 0u);
}

class FreeUpWindow : public ::testing::Test {
protected:
    /// A lucky coin purchase of level 1 (the coin limit) opens the window for level 2.
    void SetUp() override {
        world.Reach(3);
        world.SetCoins(Plenty, 1);
        // Makes the upgrade roll succeed, so the tap below opens the window and buys nothing yet.
        world.random->fallback = 1;
        world.OpenShop();
        world.driver->TapButton(world.BuyPath(1));
        // Fetched after the tap, when the window is open.
        view = world.canvas->buildingFreeUp->GetComponent<BuildFreeUpView>();
    }
    ShopWorld world;
    BuildFreeUpView* view = nullptr;
};

TEST_F(FreeUpWindow, OpensInsteadOfBuyingAndShowsBothIconsLater) {
    ASSERT_TRUE(world.canvas->buildingFreeUp->activeSelf());
    EXPECT_EQ(view->buildLv, 1);
    // The number of levels to go up, not the level reached: 1 plus 1 gives the Building2 shown
    // next.
    EXPECT_EQ(view->upLv, 1);
    EXPECT_EQ(view->nextText->text(), ConfigFileMgr::GetContentByKey("Building2").value());
    // Opening the window takes no coins; the payment waits for the player's choice.
    EXPECT_DOUBLE_EQ(Amount(DataManager::coins), Plenty);
    EXPECT_EQ(world.UnitsOfLevel(1), 1);
    EXPECT_EQ(view->cur->childCount(), 0u);
    // The icons appear one after the other: the current unit's within 0.55 seconds, the higher
    // one's within 0.75.
    world.driver->WaitSeconds(0.55);
    EXPECT_EQ(view->cur->childCount(), 1u);
    EXPECT_EQ(view->next->childCount(), 0u);
    world.driver->WaitSeconds(0.2);
    ASSERT_EQ(view->next->childCount(), 1u);
    EXPECT_EQ(view->next->GetChild(0)->templatePath(), "Prefabs/BuildIcon/BICON2");
}

TEST_F(FreeUpWindow, ClosingWithoutChoosingBuysTheChosenUnitAtItsCoinPrice) {
    world.driver->TapButton("Canvas/BuildingFreeUp/Panel/Close");
    EXPECT_FALSE(world.canvas->buildingFreeUp->activeSelf());
    // Turning the upgrade down still completes the purchase that opened the window.
    EXPECT_NEAR(Amount(DataManager::coins), Plenty - Level1Price(), 1e-6);
    EXPECT_EQ(world.UnitsOfLevel(1), 2);
    EXPECT_EQ(world.UnitsOfLevel(2), 0);
    EXPECT_EQ(ShopWorld::Record(1).BuyNum, 1);
    // The shop stays open here, unlike after an accepted upgrade.
    EXPECT_TRUE(world.canvas->store->activeSelf());
}

TEST_F(FreeUpWindow, FiveDiamondsGiveTheHigherUnitAtTheChosenCoinPrice) {
    // The upgrade costs 5 diamonds, so 12 leave 7.
    DataManager::diamond = BigNumber(12, 1);
    world.driver->TapButton("Canvas/BuildingFreeUp/Panel/DiamondBtn");
    world.driver->Frames(1);
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 7);
    // The coins taken are the price of level 1, although a unit of level 2 is placed.
    EXPECT_NEAR(Amount(DataManager::coins), Plenty - Level1Price(), 1e-6);
    EXPECT_EQ(world.UnitsOfLevel(2), 1);
    EXPECT_EQ(world.UnitsOfLevel(1), 1);
    // The purchase is recorded for the level that was received, so the next level 1 is not dearer
    // for it.
    EXPECT_EQ(ShopWorld::Record(2).BuyNum, 1);
    EXPECT_EQ(ShopWorld::Record(1).BuyNum, 0);
    EXPECT_FALSE(world.canvas->buildingFreeUp->activeSelf());
    EXPECT_FALSE(world.canvas->store->activeSelf());
    EXPECT_FALSE(world.canvas->isOnShop);
}

TEST_F(FreeUpWindow, TooFewDiamondsChangeNothing) {
    // One short of the cost of 5.
    DataManager::diamond = BigNumber(4, 1);
    world.driver->TapButton("Canvas/BuildingFreeUp/Panel/DiamondBtn");
    EXPECT_TRUE(world.canvas->buildingFreeUp->activeSelf());
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 4);
    EXPECT_EQ(world.UnitsOfLevel(2), 0);
}

TEST_F(FreeUpWindow, AWatchedVideoGivesTheHigherUnitASkippedOneNothing) {
    // One outcome for one video: the first tap uses it up, so the video of the second tap stays
    // open until Finish is called.
    world.ads->outcomes = {platform::AdOutcome::Skipped};
    world.driver->TapButton("Canvas/BuildingFreeUp/Panel/AdBtn");
    EXPECT_TRUE(world.canvas->buildingFreeUp->activeSelf());
    EXPECT_EQ(world.UnitsOfLevel(2), 0);
    // The flag has to fall after a skipped video as well, as it also mutes some of the sounds.
    EXPECT_FALSE(PlaneGameManager::isAd);

    world.driver->TapButton("Canvas/BuildingFreeUp/Panel/AdBtn");
    EXPECT_TRUE(PlaneGameManager::isAd);
    world.ads->Finish(platform::AdOutcome::Completed);
    world.driver->Frames(1);
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_EQ(world.UnitsOfLevel(2), 1);
    EXPECT_NEAR(Amount(DataManager::coins), Plenty - Level1Price(), 1e-6);
    EXPECT_FALSE(world.canvas->buildingFreeUp->activeSelf());
}

class FreeUnitOffer : public ::testing::Test {
protected:
    void SetUp() override {
        world.Reach(3);  // the free level of highest level 3 is level 1
        world.SetCoins(Plenty, 1);
        // Set before the shop opens, since the entry takes its way of payment while it is laid
        // out.
        DataManager::isFree = 1;
        world.OpenShop();
        entry = world.Entry(1);
    }
    ShopWorld world;
    // Belongs to the shop's list and is good only as long as that list is not rebuilt.
    ShopItemView* entry = nullptr;
};

TEST_F(FreeUnitOffer, TheEntryOffersTheFreeUnit) {
    EXPECT_EQ(entry->payType, 2);
    EXPECT_EQ(ButtonText(*entry), "Free");
    EXPECT_EQ(Face(*entry), "Sprites/BtnFree");
    EXPECT_EQ(PriceKind(*entry), "Sprites/priceSps_2");
}

TEST_F(FreeUnitOffer, AWatchedVideoPlacesTheUnitFreeAndTheEntryTurnsToCoins) {
    world.ads->outcomes = {platform::AdOutcome::Completed};
    world.driver->TapButton(world.BuyPath(1));
    EXPECT_EQ(world.UnitsOfLevel(1), 2);
    EXPECT_DOUBLE_EQ(Amount(DataManager::coins), Plenty);
    EXPECT_EQ(DataManager::isFree, 0);
    // The offer is used up in the saved settings too, not only in memory.
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("IsExitFree"), 0);
    // A free unit counts as had but not as bought, so the coin price that now appears is still the
    // base price.
    EXPECT_EQ(ShopWorld::Record(1).BuyNum, 0);
    EXPECT_EQ(ShopWorld::Record(1).HistoryHaveNum, 1);
    EXPECT_EQ(entry->payType, 0);
    EXPECT_EQ(ButtonText(*entry), BigNumber(Level1Price(), 1).ToString());
    EXPECT_EQ(Face(*entry), "Sprites/BtnCoin");
    EXPECT_EQ(PriceKind(*entry), "Sprites/priceSps_1");
    EXPECT_TRUE(entry->buyBtn->interactable);
    EXPECT_EQ(world.ads->shown.size(), 1u);
}

TEST_F(FreeUnitOffer, NoUnitWithoutAWatchedVideo) {
    struct Case {
        bool ready;
        // Empty when no video is ready, as then there is none to end one way or another.
        std::optional<platform::AdOutcome> outcome;
        bool warns;
    };
    const Case cases[] = {{true, platform::AdOutcome::Skipped, false},
                          {true, platform::AdOutcome::Failed, true},
                          {false, std::nullopt, true}};
    for (const Case& c : cases) {
        world.ads->ready = c.ready;
        if (c.outcome) {
            world.ads->outcomes = {*c.outcome};
        }
        world.driver->WaitSeconds(1.1);  // the previous warning has gone
        world.driver->TapButton(world.BuyPath(1));
        if (!c.ready) {
            // Nothing ready at the press: the loading pause waits for a video first.
            EXPECT_TRUE(world.canvas->isAdLoading);
            // Waits out the whole loading pause, after which the request gives up.
            world.driver->WaitSeconds(RewardedAdRequest::LoadingSeconds);
            EXPECT_FALSE(world.canvas->isAdLoading);
        }
        EXPECT_EQ(world.UnitsOfLevel(1), 1);
        EXPECT_EQ(entry->payType, 2);
        // The offer is still there after a failure, which lets the next case press the same entry
        // again.
        EXPECT_EQ(DataManager::isFree, 1);
        // Compared as a truth value, so a skipped video must show no such warning just as surely
        // as a failed one must show it.
        EXPECT_EQ(world.WarningText() == ConfigFileMgr::GetContentByKey("NetWordBroken").value(),
                  c.warns);
        EXPECT_FALSE(PlaneGameManager::isAd);
    }
}

TEST(ShopWindow, TheBoostsBarSitsUnderTheBoostListInsideTheFrame) {
    ShopWorld world;
    world.Reach(3);
    world.OpenShop();
    auto rectOf = [&](const char* path) {
        engine::GameObject* object = world.scene->Find(path);
        EXPECT_NE(object, nullptr) << path;
        // A failed EXPECT does not leave the lambda, so a null object has to be handled here;
        // ASSERT cannot be used in a function that returns a value.
        return object ? object->transform().rectTransform()->ScreenRect() : engine::Rect{};
    };
    // The dogs' list fills the panel's inside down to the frame.
    const engine::Rect inside = rectOf("Canvas/Store/Panel/BuildList");
    world.driver->TapButton("Canvas/Store/Panel/OtherBtn");
    world.driver->Frames(2);
    ASSERT_TRUE(world.scene->Find("Canvas/Store/Panel/BoostsBar/Content")->activeInHierarchy());
    const engine::Rect list = rectOf("Canvas/Store/Panel/OtherList");
    const engine::Rect bar = rectOf("Canvas/Store/Panel/BoostsBar");
    // Screen rows run down: the bar starts below the list's end and ends above the frame.
    EXPECT_GE(bar.y, list.y + list.height);
    EXPECT_LE(bar.y + bar.height, inside.y + inside.height);
}

TEST(ShopCoinMark, ARowThatTurnsFromDiamondsToCoinsSaysSoTheFirstTimeItIsSeen) {
    ShopWorld world;
    world.Reach(6);
    DataManager::maxBuildByCoinLv = 1;
    // A million coins, so no entry looks different merely for want of coins.
    world.SetCoins(1, 3);
    world.canvas->ShowShop();
    world.driver->Frames(2);
    // Level 2 costs diamonds, level 1 coins as it always did: no mark on either.
    EXPECT_EQ(PriceKind(*world.Entry(2)), "Sprites/priceSps_0");
    EXPECT_FALSE(world.Entry(2)->coinsNowMark->activeSelf());
    EXPECT_FALSE(world.Entry(1)->coinsNowMark->activeSelf());
    // Hides the shop so that the next ShowShop counts as a new visit.
    world.canvas->store->SetActive(false);

    // A higher dog raised the coin limit: level 2 is sold for coins now, and says so.
    DataManager::maxBuildByCoinLv = 2;
    world.canvas->ShowShop();
    world.driver->Frames(2);
    EXPECT_EQ(PriceKind(*world.Entry(2)), "Sprites/priceSps_1");
    ASSERT_TRUE(world.Entry(2)->coinsNowMark->activeSelf());
    EXPECT_EQ(world.scene->Find(world.BuyPath(2) + "/CoinsNow/Label")
                  ->GetComponent<engine::Label>()
                  ->text(),
              "Now for coins!");
    // Level 1 was sold for coins on the visit before as well, so nothing changed for it.
    EXPECT_FALSE(world.Entry(1)->coinsNowMark->activeSelf());
    world.canvas->store->SetActive(false);

    // Seen once: the next visit shows the price alone.
    world.canvas->ShowShop();
    world.driver->Frames(2);
    // The mark stands for the change since the last visit, and level 2 was already seen with its
    // coin price.
    EXPECT_FALSE(world.Entry(2)->coinsNowMark->activeSelf());
}

}  // namespace
