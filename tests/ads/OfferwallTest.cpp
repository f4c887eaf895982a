/*
 * Plays the offerwall's currency from the service's balance to the player's purse. A balance is
 * collected at the start, on return from the background or by a direct query; the whole of it is
 * spent at the service, then shown in a panel, and only the confirm button pays it out. The tests
 * set up the fake service first and then start the world, because the first query runs during the
 * start.
 */
#include <gtest/gtest.h>

#include "ads/QuilloManager.h"
#include "ads/UIQuilloManager.h"
#include "game/DataManager.h"
#include "services/TrakkoMgr.h"
#include "support/MainSceneWorld.h"

using testing_support::MainSceneWorld;

namespace {

class Offerwall : public ::testing::Test {
protected:
    void SetUp() override { world.offerwall->connected = true; }
    bool PanelShown() {
        engine::GameObject* panel = world.Find<UIQuilloManager>().RewardPanel.Get();
        return panel && panel->activeInHierarchy();
    }
    std::string Amount() { return world.Find<UIQuilloManager>().CoinNum->text(); }
    // Goes through the real button, then runs a frame so the panel's new state can be checked.
    void Confirm() {
        world.driver->TapButton("Canvas/QuilloReward/Panel/ConfirmBtn");
        world.driver->Frames(1);
    }
    MainSceneWorld world;
};

TEST_F(Offerwall, ABalanceFoundAtStartIsSpentWholeAndPaidOnceOnConfirm) {
    world.offerwall->balance = 25;
    world.Start();
    EXPECT_EQ(world.offerwall->balance, 0) << "the whole balance is spent at once";
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Amount(), "X 25");
    const double before = DataManager::diamond.ToDouble();
    Confirm();
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), before + 25);
    EXPECT_FALSE(PanelShown());
    ASSERT_FALSE(TrakkoMgr::SentEvents().empty());
    EXPECT_EQ(TrakkoMgr::SentEvents().back().first, "QuilloOfferwall");

    // The next query finds nothing, and a second confirm pays nothing.
    QuilloManager::Instance->GetCurrencyBalance();
    // Called directly because the panel, and the button with it, is already hidden.
    world.Find<UIQuilloManager>().AddGameCoin();
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), before + 25);
}

TEST_F(Offerwall, GoldPaysCoinsAndOtherCurrenciesPayNothing) {
    world.offerwall->currency = "Gold";
    world.offerwall->balance = 300;
    world.Start();
    const double coins = DataManager::coins.ToDouble();
    Confirm();
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), coins + 300);

    world.offerwall->currency = "Tokens";
    world.offerwall->balance = 7;
    // Only the trip to the background triggers this second collection; the world is not started
    // again.
    world.driver->Background(60);
    ASSERT_TRUE(PanelShown()) << "the return from the background collects the balance";
    const double diamonds = DataManager::diamond.ToDouble();
    Confirm();
    // Still the 300 from the gold: the 7 tokens add to neither purse, although their panel opened
    // and was confirmed.
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), coins + 300);
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), diamonds);
}

TEST_F(Offerwall, NothingOrUnbelievableBalancesOpenNoPanelAndAreNotSpent) {
    struct Case {
        int balance;
        bool spent;
    };
    // The last case is the first value above the accepted maximum.
    for (Case c : {Case{0, false}, Case{-5, false}, Case{QuilloManager::MaxBalance + 1, false}}) {
        SCOPED_TRACE(c.balance);
        world.offerwall->balance = c.balance;
        world.offerwall->spends = 0;
        // The first case is collected by the start itself; later ones reuse the running scene and
        // query by hand.
        if (!world.scene) {
            world.Start();
        } else {
            QuilloManager::Instance->GetCurrencyBalance();
        }
        EXPECT_EQ(world.offerwall->spends, 0);
        EXPECT_FALSE(PanelShown());
    }
}

TEST_F(Offerwall, AFailedSpendPaysNothing) {
    world.offerwall->balance = 40;
    world.offerwall->spendSucceeds = false;
    world.Start();
    EXPECT_FALSE(PanelShown());
    // The amount stays 0 as well, so no unpaid reward is left waiting for a confirm.
    EXPECT_EQ(QuilloManager::Instance->CurrencyAmount, 0);
}

TEST_F(Offerwall, ARewardLeftUnconfirmedIsOfferedAgainAtTheNextStart) {
    world.offerwall->balance = 12;
    world.Start();
    ASSERT_TRUE(PanelShown());
    // The game stops here; the service has already taken the balance.
    world.scene.reset();
    // The world outlives its scene and driver, so the second Start meets the state the first run
    // left behind.
    world.driver.reset();
    world.Start();
    ASSERT_TRUE(PanelShown());
    // The service's balance is gone by now, so the 12 has to come from what the game kept.
    EXPECT_EQ(Amount(), "X 12");
    const double before = DataManager::diamond.ToDouble();
    Confirm();
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), before + 12);
}

}  // namespace
