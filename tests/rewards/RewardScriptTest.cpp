// The headless game binary, end to end: scripts exchange coins, buy an upgrade, use the
// speed-up window and buy diamond packs, reading the state back from the dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/desktop/SqliteSettingsStore.h"
#include "support/HeadlessRun.h"
#include "support/RecordWorld.h"

namespace {

using testing_support::Amount;

/// A player with a level-12 dog reached, 123 456 000 coins, 4 diamonds and 1700 seconds of
/// speed boost, saved in a data folder the binary then plays a script in.
class RewardScript : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string save = data.Path() + "/save";
        ASSERT_EQ(std::system(("mkdir -p " + save).c_str()), 0);
        platform::SqliteSettingsStore store(save + "/settings.db");
        store.SetInt("GetMaxBuildLv", 12);
        store.SetInt("Level", 10);
        store.SetString("Coins", "123456");
        store.SetInt("CoinsUnit", 2);
        store.SetString("Diamond", "4");
        store.SetInt("DiamondUnit", 1);
        store.SetString("IncomeSecond", "250");
        store.SetInt("IncomeSecondUnit", 1);
        store.SetFloat("SpeedBuffTime", 1700);
        store.SetInt("NewPlayer", 1);
        // Last seen at the script's start, the same day: no daily gift, no time away.
        store.SetString("LoginTime", "1777629600");
        store.Save();
    }

    /// Runs the script and returns every dump, in order; `output` keeps what was printed.
    std::vector<nlohmann::json> Run(const std::string& lines) {
        output = testing_support::RunSavedScript(data, lines, 1, "2026-05-01T10:00:00Z");
        return testing_support::Dumps(output);
    }

    static bool IsOpen(const nlohmann::json& dump, const char* window) {
        for (const auto& name : dump["openWindows"]) {
            if (name == window) {
                return true;
            }
        }
        return false;
    }

    testing_support::TempFolder data;
    std::string output;
};

TEST_F(RewardScript, ExchangeAtTheMaximumThenARunwayUpgradeRaisesTheIncome) {
    auto dumps =
        Run("frames 2\n"
            "tap Canvas/TopBar/PathCoinPanel\n"
            "frames 1\n"
            "tap Canvas/ExchangeView/Panel/MaxBtn\n"
            "dump\n"
            "tap Canvas/ExchangeView/Panel/ExchangeBtn\n"
            "frames 1\n"
            "dump\n"
            "tap Canvas/ExchangeView/Panel/Close\n"
            "tap Canvas/ShopBtn\n"
            "frames 2\n"
            "tap Canvas/Store/Panel/OtherBtn\n"
            "frames 2\n"
            "dump\n"
            "tap Canvas/Store/Panel/OtherList/Content/0/BuyBtn\n"
            "frames 2\n"
            "dump\n");
    ASSERT_EQ(dumps.size(), 4u) << output;
    const auto& chosen = dumps[0];
    EXPECT_TRUE(IsOpen(chosen, "exchangeView"));
    EXPECT_TRUE(chosen["windowFlags"]["isUILayer"]);
    EXPECT_TRUE(chosen["windowFlags"]["isOtherLayerOpen"]);
    // 123 456 000 coins pay 12 in exponent 2: 12 000 path coins for 120 000 000 coins.
    EXPECT_DOUBLE_EQ(Amount(chosen["exchange"]["exchangeNum"]), 12000);
    EXPECT_DOUBLE_EQ(Amount(chosen["exchange"]["useCoins"]), 120000000);
    EXPECT_TRUE(chosen["exchange"]["exchangeEnabled"]);

    const auto& exchanged = dumps[1];
    EXPECT_NEAR(Amount(exchanged["coins"]), 3456000, 1000);
    EXPECT_DOUBLE_EQ(Amount(exchanged["pathCoins"]), 12000);
    EXPECT_DOUBLE_EQ(Amount(exchanged["exchange"]["exchangeNum"]), 0);
    EXPECT_FALSE(exchanged["exchange"]["exchangeEnabled"]);
    EXPECT_EQ(exchanged["labels"]["pathCoins"], "12,000");

    const auto& shop = dumps[2];
    EXPECT_FALSE(IsOpen(shop, "exchangeView"));
    EXPECT_TRUE(IsOpen(shop, "store"));
    EXPECT_FALSE(shop["windowFlags"]["isOtherLayerOpen"]);
    EXPECT_EQ(shop["upgrades"]["runwayLevel"], 0);
    EXPECT_FLOAT_EQ(shop["boosts"]["buffIncome"].get<float>(), 1.0f);

    // Runway level 1 (700 path coins) raises the income multiplier to 1.1 and closes the shop.
    const auto& upgraded = dumps[3];
    EXPECT_EQ(upgraded["upgrades"]["runwayLevel"], 1);
    EXPECT_FLOAT_EQ(upgraded["boosts"]["buffIncome"].get<float>(), 1.1f);
    EXPECT_DOUBLE_EQ(Amount(upgraded["pathCoins"]), 12000 - 700);
    EXPECT_FALSE(IsOpen(upgraded, "store"));
    EXPECT_FALSE(upgraded["windowFlags"]["isUILayer"]);
    EXPECT_EQ(upgraded["labels"]["buff"], "Earnings x1.1");
    // 250 coins a second × 1.1 × the base speed 1.5 (and the running speed boost's 4).
    EXPECT_EQ(upgraded["labels"]["incomeSec"], "1,650/s");
    bool nextBuyable = false;
    for (const auto& entry : upgraded["upgrades"]["entries"]) {
        if (entry["BuffType"] == 1 && entry["BuffLv"] == 2) {
            nextBuyable = entry["BuffState"] == 0;
        }
    }
    EXPECT_TRUE(nextBuyable);
    EXPECT_NE(output.find("exit=0"), std::string::npos) << output;
}

TEST_F(RewardScript, SpeedUpCapsPurchasesAndVideosThenShortDiamondsOpenTheStore) {
    auto dumps =
        Run("frames 2\n"
            "tap Canvas/SpeedBtn\n"
            "frames 1\n"
            "tap Canvas/SpeedUpWindow/Panel/BuyBtn\n"
            "dump\n"
            "tap Canvas/SpeedUpWindow/Panel/BuyBtn\n"
            "dump\n"
            "wait 60\n"
            "tap Canvas/SpeedUpWindow/Panel/FreeBtn\n"
            "ad complete\n"
            "dump\n"
            "wait 120\n"
            "tap Canvas/SpeedUpWindow/Panel/BuyBtn\n"
            "frames 1\n"
            "dump\n"
            "tap Canvas/DiamondStore/Panel/Close\n"
            "tap Canvas/SpeedUpWindow/Panel/Close\n"
            "frames 1\n"
            "dump\n");
    ASSERT_EQ(dumps.size(), 5u) << output;
    // 1700 seconds left: 3 diamonds buy the rest up to the cap of 1800, not 1850.
    EXPECT_TRUE(IsOpen(dumps[0], "speedUpWindow"));
    // (The tap's own frame has counted the boost down by one frame already.)
    EXPECT_NEAR(dumps[0]["speedUp"]["buffSpeedTime"].get<float>(), 1800, 0.1);
    EXPECT_DOUBLE_EQ(Amount(dumps[0]["diamonds"]), 1);
    EXPECT_EQ(dumps[0]["speedUp"]["time"], "30 : 00");
    // More than 1710 seconds left: refused with a warning, nothing charged.
    EXPECT_DOUBLE_EQ(Amount(dumps[1]["diamonds"]), 1);
    EXPECT_EQ(dumps[1]["labels"]["warning"], "The boost time is already at its limit!");
    // A watched video always adds and caps.
    EXPECT_NEAR(dumps[2]["speedUp"]["buffSpeedTime"].get<float>(), 1800, 0.1);
    EXPECT_TRUE(dumps[2]["boosts"]["isSpeedUp"]);
    // With time to spare but one diamond, the diamond store opens over the window.
    EXPECT_TRUE(IsOpen(dumps[3], "diamondStore"));
    EXPECT_TRUE(IsOpen(dumps[3], "speedUpWindow"));
    EXPECT_TRUE(dumps[3]["diamondStore"]["isSecoundView"]);
    EXPECT_DOUBLE_EQ(Amount(dumps[3]["diamonds"]), 1);
    EXPECT_FALSE(IsOpen(dumps[4], "diamondStore"));
    EXPECT_FALSE(IsOpen(dumps[4], "speedUpWindow"));
    EXPECT_FALSE(dumps[4]["windowFlags"]["isUILayer"]);
    EXPECT_FALSE(dumps[4]["windowFlags"]["isOtherLayerOpen"]);
}

TEST_F(RewardScript, DiamondPackBoughtCancelledAndFailed) {
    auto dumps =
        Run("frames 2\n"
            "tap Canvas/TopBar/DiamondPanel\n"
            "frames 2\n"
            "tap Canvas/DiamondStore/Panel/Items/1/BuyBtn\n"
            "dump\n"
            "purchase complete\n"
            "frames 1\n"
            "dump\n"
            "tap Canvas/DiamondStore/Panel/Items/1/BuyBtn\n"
            "purchase cancel\n"
            "frames 1\n"
            "dump\n"
            "purchase fail\n"
            "tap Canvas/DiamondStore/Panel/Items/0/BuyBtn\n"
            "frames 1\n"
            "dump\n");
    ASSERT_EQ(dumps.size(), 4u) << output;
    const auto& pending = dumps[0];
    EXPECT_TRUE(IsOpen(pending, "diamondStore"));
    EXPECT_TRUE(IsOpen(pending, "Loading"));
    EXPECT_TRUE(pending["diamondStore"]["isAd"]);
    ASSERT_EQ(pending["diamondStore"]["rows"].size(), 6u);
    EXPECT_EQ(pending["diamondStore"]["rows"][1]["product"], "180 Diamonds Pack");
    EXPECT_EQ(pending["diamondStore"]["rows"][1]["price"], "$4.99");
    EXPECT_EQ(pending["diamondStore"]["rows"][1]["bonus"], "20%");
    EXPECT_FALSE(pending["diamondStore"]["rows"][0]["bonusShown"]);

    EXPECT_DOUBLE_EQ(Amount(dumps[1]["diamonds"]), 184);
    std::vector<std::string> sent;
    for (const auto& event : dumps[1]["attributionEvents"]) {
        sent.push_back(event["name"]);
    }
    EXPECT_NE(std::find(sent.begin(), sent.end(), "but_4.99"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "diamond_150"), sent.end());
    EXPECT_FALSE(dumps[1]["diamondStore"]["isAd"]);
    EXPECT_FALSE(IsOpen(dumps[1], "Loading"));
    // Cancelled and failed purchases pay nothing and clear the dialog flag.
    for (int i : {2, 3}) {
        EXPECT_DOUBLE_EQ(Amount(dumps[i]["diamonds"]), 184) << i;
        EXPECT_FALSE(dumps[i]["diamondStore"]["isAd"]) << i;
        EXPECT_FALSE(IsOpen(dumps[i], "Loading")) << i;
        EXPECT_TRUE(IsOpen(dumps[i], "diamondStore")) << i;
    }
    EXPECT_NE(output.find("exit=0"), std::string::npos) << output;
}

}  // namespace
