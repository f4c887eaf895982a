/*
 * Checks the window that trades coins for path coins at 10,000 to one. Plus, minus and max change
 * only the choice held in exchangeNum and useCoinsNum; the exchange button then moves both
 * balances and sets the choice back to 0. Most tests assign DataManager::coins directly, so the
 * window has to work from the current balance. The stacking tests follow the canvas flags when the
 * window opens alone, over the shop or over the diamond store, since closing it has a different
 * effect in each case.
 */
#include <gtest/gtest.h>

#include "game/ManagerUserInfo.h"
#include "platform/desktop/EscapeKey.h"
#include "rewards/RewardWorld.h"
#include "services/SoundManager.h"
#include "ui/ShopManager.h"

namespace {

using rewards_test::Amount;
using rewards_test::RewardWorld;

// Coins are given as a BigNumber, worth coinsNumber times 1000 to the power coinsUnits - 1. For
// example, 5000 with units 2 is 5,000,000 coins. `expected` is a plain count of path coins.
struct MaxCase {
    const char* name;
    double coinsNumber;
    int coinsUnits;
    double expected;
};

// In the remainder case 123,456,000 coins would cover 12,345 path coins, but max works in whole
// thousands at that size and takes 12,000, leaving 3,456,000 coins unspent. The 10,000 case sits
// exactly on the price of one.
const MaxCase MaxCases[] = {
    {"FiveThousandCoinsBuyNothing", 5000, 1, 0},
    {"FiveMillionCoinsBuy500", 5000, 2, 500},
    {"RemainderBelowAThousandPathCoinsIsDropped", 123456, 2, 12000},
    {"ExactlyTenThousandCoinsBuyOne", 10000, 1, 1},
    {"NoCoinsBuyNothing", 0, 1, 0},
};

class ExchangeMax : public ::testing::TestWithParam<MaxCase> {};

TEST_P(ExchangeMax, ChoosesWhatTheCoinsPayAndTheButtonFollows) {
    const MaxCase& c = GetParam();
    RewardWorld world;
    world.Open();
    world.Tap("Canvas/TopBar/PathCoinPanel");
    ASSERT_TRUE(world.IsOpen(world.exchangeWindow));
    // Set after the window is open, so max has to read the current balance and not one taken on
    // opening.
    DataManager::coins = BigNumber(c.coinsNumber, c.coinsUnits);
    world.Tap("Canvas/ExchangeView/Panel/MaxBtn");
    EXPECT_DOUBLE_EQ(Amount(world.exchange->exchangeNum), c.expected);
    EXPECT_DOUBLE_EQ(Amount(world.exchange->useCoinsNum), c.expected * 10000);
    EXPECT_EQ(world.exchange->exchangeBtn->interactable, c.expected > 0);
    // Plus never goes past what the coins pay.
    for (int i = 0; i < 3; ++i) {
        world.Tap("Canvas/ExchangeView/Panel/AddBtn");
    }
    EXPECT_LE(Amount(world.exchange->useCoinsNum), Amount(DataManager::coins));
    // At least, not equal: after the remainder case there are still coins left that plus may
    // spend.
    EXPECT_GE(Amount(world.exchange->exchangeNum), c.expected);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Coins, ExchangeMax, ::testing::ValuesIn(MaxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Exchange, PlusMinusAndExchangeMoveBothBalancesAndStartOverAtZero) {
    RewardWorld world;
    world.Open();
    DataManager::coins = BigNumber(35000, 1);
    world.Tap("Canvas/TopBar/PathCoinPanel");
    world.Tap("Canvas/ExchangeView/Panel/MinusBtn");
    EXPECT_DOUBLE_EQ(Amount(world.exchange->exchangeNum), 0) << "minus at 0 stays 0";
    EXPECT_FALSE(world.exchange->exchangeBtn->interactable);
    // Four presses against coins for three: the last one must leave the choice at 3, costing
    // 30,000.
    for (int i = 0; i < 4; ++i) {
        world.Tap("Canvas/ExchangeView/Panel/AddBtn");
    }
    EXPECT_DOUBLE_EQ(Amount(world.exchange->exchangeNum), 3) << "35 000 coins pay 3";
    EXPECT_EQ(world.exchange->exchangeNumText->text(), "3");
    EXPECT_EQ(world.exchange->useCoinsText->text(), "30,000");

    world.Tap("Canvas/ExchangeView/Panel/ExchangeBtn");
    // 35,000 less the 30,000 chosen.
    EXPECT_DOUBLE_EQ(Amount(DataManager::coins), 5000);
    EXPECT_DOUBLE_EQ(Amount(DataManager::pathCoins), 3);
    EXPECT_DOUBLE_EQ(Amount(world.exchange->exchangeNum), 0);
    EXPECT_EQ(world.exchange->exchangeNumText->text(), "0");
    EXPECT_FALSE(world.exchange->exchangeBtn->interactable);
    EXPECT_EQ(world.canvas->pathCoinText->text(), "3");
    EXPECT_EQ(ManagerUserInfo::GetDoubleDataByKey("PathCoins"), 3);
    EXPECT_TRUE(world.exchange->effect2->activeSelf());
    // effect2 has to switch itself off within 2.6 seconds; nothing else in the test hides it.
    world.driver->WaitSeconds(2.6);
    EXPECT_FALSE(world.exchange->effect2->activeSelf());

    // The choice survives closing and opening the window.
    DataManager::coins = BigNumber(20000, 1);
    world.Tap("Canvas/ExchangeView/Panel/AddBtn");
    world.Tap("Canvas/ExchangeView/Panel/Close");
    world.Tap("Canvas/TopBar/PathCoinPanel");
    EXPECT_DOUBLE_EQ(Amount(world.exchange->exchangeNum), 1);
}

TEST(Exchange, PlusAndMaxWithoutTheCoinsForOnePawCoinSayWhy) {
    for (const char* button : {"AddBtn", "MaxBtn"}) {
        SCOPED_TRACE(button);
        RewardWorld world;
        // One coin short of the price, the largest balance that must still be refused.
        world.store->SetString("Coins", "9999");
        world.Open();
        world.Tap("Canvas/TopBar/PathCoinPanel");
        world.Tap(std::string("Canvas/ExchangeView/Panel/") + button);
        EXPECT_EQ(world.WarningText(), "Not enough coins: one paw coin costs 10,000 coins.");
        EXPECT_FALSE(world.scene->Find("Canvas/ExchangeView/Panel/ExchangeBtn")
                         ->GetComponent<engine::Button>()
                         ->interactable);
    }
}

// Max chooses 5 at 50,000 coins, then the balance drops to 20,000. Exchange must move neither
// balance on that call; it only lowers the choice to 2, so the player has to confirm the smaller
// amount.
TEST(Exchange, NeverPaysPathCoinsForCoinsSpentSinceTheChoice) {
    RewardWorld world;
    world.Open();
    DataManager::coins = BigNumber(50000, 1);
    world.Tap("Canvas/TopBar/PathCoinPanel");
    world.Tap("Canvas/ExchangeView/Panel/MaxBtn");
    DataManager::coins = BigNumber(20000, 1);
    // Called directly, so the outdated choice reaches Exchange with no further tap that could
    // adjust it.
    world.exchange->Exchange();
    EXPECT_DOUBLE_EQ(Amount(DataManager::coins), 20000);
    EXPECT_DOUBLE_EQ(Amount(DataManager::pathCoins), 0);
    EXPECT_DOUBLE_EQ(Amount(world.exchange->exchangeNum), 2) << "the choice falls to what is paid";
}

using Flags = std::tuple<bool, bool, bool>;

TEST(ExchangeStacking, AloneItMarksAndClearsTheWindowLayers) {
    RewardWorld world;
    world.Open();
    world.Tap("Canvas/TopBar/PathCoinPanel");
    EXPECT_EQ(world.Flags(), Flags(true, true, false));
    // This static flag stays false when the window is opened from the top bar and turns true when
    // it is opened over the shop.
    EXPECT_FALSE(ExchangeView::isSecoundView);
    std::vector<engine::UiDrawItem> scratch;
    ASSERT_TRUE(platform::CloseTopmostWindow(*world.scene, scratch));  // Escape
    world.driver->Frames(1);
    EXPECT_FALSE(world.IsOpen(world.exchangeWindow));
    EXPECT_EQ(world.Flags(), Flags(false, false, false));
}

// Here isOnShop is set as well. One tap on Close has to shut both windows and clear all three
// flags, or the main screen would still count as covered.
TEST(ExchangeStacking, OverTheShopClosingItAlsoClosesTheShop) {
    RewardWorld world;
    world.Open();
    world.Tap("Canvas/ShopBtn", 2);
    world.Tap("Canvas/Store/Panel/OtherBtn", 2);
    world.Tap("Canvas/Store/Panel/BoostsBar/Content/ExchangeBtn");
    EXPECT_TRUE(ExchangeView::isSecoundView);
    EXPECT_EQ(world.Flags(), Flags(true, true, true));
    world.Tap("Canvas/ExchangeView/Panel/Close");
    EXPECT_FALSE(world.IsOpen(world.canvas->store.Get()));
    EXPECT_EQ(world.Flags(), Flags(false, false, false));
}

TEST(ExchangeStacking, OverTheDiamondStoreTheStoreKeepsItsMarksUntilItCloses) {
    RewardWorld world;
    world.Open();
    world.Tap("Canvas/TopBar/DiamondPanel", 2);
    EXPECT_EQ(world.Flags(), Flags(true, true, false));
    world.Tap("Canvas/DiamondStore/Panel/ExchangeBtn");
    ASSERT_TRUE(world.IsOpen(world.exchangeWindow));
    // The exchange is drawn over the store and takes the presses.
    EXPECT_GT(world.exchangeWindow->transform().GetSiblingIndex(),
              world.diamondStore->transform().GetSiblingIndex());
    world.Tap("Canvas/ExchangeView/Panel/MaxBtn");
    world.Tap("Canvas/ExchangeView/Panel/Close");
    EXPECT_TRUE(world.IsOpen(world.diamondStore));
    // Closing the exchange must not clear the layer flags here, because the diamond store beneath
    // is still open and relies on them.
    EXPECT_EQ(world.Flags(), Flags(true, true, false));
    world.Tap("Canvas/DiamondStore/Panel/Close");
    EXPECT_EQ(world.Flags(), Flags(false, false, false));
}

}  // namespace

namespace {

// The two taps yield three clicks and then the exchange sound. The list is compared in order, so
// an added, dropped or moved sound fails.
TEST(ExchangeSounds, EveryPressClicksAndTheExchangeRingsTheTill) {
    RewardWorld world;
    world.Open();
    DataManager::coins = BigNumber(20000, 1);
    world.Tap("Canvas/TopBar/PathCoinPanel");
    // Forgets the sounds made by opening the window, leaving only those of the two taps below.
    SoundManager::Reset();
    world.Tap("Canvas/ExchangeView/Panel/AddBtn");
    world.Tap("Canvas/ExchangeView/Panel/ExchangeBtn");
    EXPECT_EQ(SoundManager::PlayedEffects(),
              (std::vector<std::string>{"effectUIClick", "effectUIClick", "effectUIClick",
                                        "effectCurrencyExchange"}));
}

}  // namespace
