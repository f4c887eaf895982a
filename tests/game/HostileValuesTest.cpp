/*
 * Starts the whole game on damaged saves and checks that it comes up with usable values and says
 * in the log what was wrong. Bad data has to be in the settings store or the board file before the
 * world starts, because loading is what is being tested. Afterwards the tests read the static
 * DataManager fields, the log and, where a repair is saved, the stored value. One test leaves
 * saves aside and sets a huge purchase count on the running game, to check that prices beyond the
 * range of a double stay finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "board/BuildPrice.h"
#include "core/ModelBuild.h"
#include "core/XmlManager.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "support/MainSceneWorld.h"
#include "support/ShippedPrices.h"
#include "ui/CanvasManager.h"
#include "ui/ShopItemView.h"
#include "units/BoardWorld.h"

using testing_support::MainSceneWorld;

namespace {

// A save edited by hand, restored from a broken backup or written by a buggy build: values that
// parse as infinity or not-a-number, negative balances and exponents out of range. Each must let
// the game start, give the key's default and leave a log line naming the key.

struct HostileValue {
    // Becomes part of the test's name, for which GoogleTest accepts letters and digits but no
    // spaces or punctuation.
    const char* name;
    std::function<void(platform::ISettingsStore&)> store;
    // The key the log must name. For an amount kept as a number and a unit, it is the key of the
    // half that was bad.
    const char* loggedKey;
    // Called after the start, as it reads the static fields that loading has filled.
    std::function<bool()> hasDefault;
    /// The stored text the log line quotes, where the case checks it.
    const char* loggedText = nullptr;
};

// Both halves count. A zero that kept a stored unit, such as 2, would not be the default.
bool CoinsAreZero() {
    return DataManager::coins.number == 0 && DataManager::coins.units == 1;
}

const float Infinity = std::numeric_limits<float>::infinity();

// The expected default depends on the key: a balance falls back to 0, a multiplier or a level to
// 1, a discount to 0, an equipped id to -1 and the box queue to empty. A new row needs the default
// of its own key.
const HostileValue HostileValues[] = {
    {"CoinsInfinite", [](auto& s) { s.SetString("Coins", "inf"); }, "Coins", CoinsAreZero},
    {"CoinsInfinityWord", [](auto& s) { s.SetString("Coins", "-Infinity"); }, "Coins",
     CoinsAreZero},
    {"CoinsNotANumber", [](auto& s) { s.SetString("Coins", "nan"); }, "Coins", CoinsAreZero},
    {"CoinsBeyondADouble", [](auto& s) { s.SetString("Coins", "1e999"); }, "Coins", CoinsAreZero},
    {"CoinsNegative",
     [](auto& s) {
         // The unit 2 is valid by itself, yet CoinsAreZero wants unit 1: rejecting the number
         // drops its unit too.
         s.SetString("Coins", "-5000");
         s.SetInt("CoinsUnit", 2);
     },
     "Coins", CoinsAreZero},
    {"CoinsExponentHuge",
     [](auto& s) {
         // Here the number is fine and the unit is not. The 12 must not survive with a guessed
         // unit, so the whole balance falls to zero and the log names CoinsUnit.
         s.SetString("Coins", "12");
         s.SetInt("CoinsUnit", std::numeric_limits<int>::max());
     },
     "CoinsUnit", CoinsAreZero},
    {"CoinsExponentNegative",
     [](auto& s) {
         s.SetString("Coins", "12");
         s.SetInt("CoinsUnit", -4);
     },
     "CoinsUnit", CoinsAreZero},
    {"DiamondsInfinite", [](auto& s) { s.SetString("Diamond", "inf"); }, "Diamond",
     [] { return DataManager::diamond.number == 0; }},
    {"IncomePerSecondNotANumber", [](auto& s) { s.SetString("IncomeSecond", "NaN"); },
     "IncomeSecond", [] { return DataManager::incomeSec.number == 0; }},
    {"LifetimeIncomeNegative", [](auto& s) { s.SetString("IncomeAll", "-1e300"); }, "IncomeAll",
     [] { return DataManager::incomeAll.number == 0; }},
    {"IncomeMultiplierInfinite", [](auto& s) { s.SetFloat("IncomeBuffNum", Infinity); },
     "IncomeBuffNum", [] { return DataManager::buffIncome == 1.0f; }},
    {"SpeedBoostTimeNotANumber",
     [](auto& s) { s.SetFloat("SpeedBuffTime", std::numeric_limits<float>::quiet_NaN()); },
     "SpeedBuffTime", [] { return DataManager::buffSpeedTime == 0.0f; }},
    {"DiscountInfinite", [](auto& s) { s.SetFloat("CutPriceBuffNum", -Infinity); },
     "CutPriceBuffNum", [] { return DataManager::buffCutPrice == 0.0f; }},
    {"PlayerLevelZero", [](auto& s) { s.SetInt("Level", 0); }, "Level",
     [] { return DataManager::lv == 1; }},
    {"PlayerLevelBeyondTheTable", [](auto& s) { s.SetInt("Level", 99999); }, "Level",
     [] { return DataManager::lv == 1; }},
    {"HighestDogLevelNegative", [](auto& s) { s.SetInt("GetMaxBuildLv", -3); }, "GetMaxBuildLv",
     [] { return DataManager::getMaxBuildLv == 1; }},
    {"HighestDogLevelBeyondForty", [](auto& s) { s.SetInt("GetMaxBuildLv", 41); }, "GetMaxBuildLv",
     [] { return DataManager::getMaxBuildLv == 1; }},
    // Values of the wrong kind: text where a number belongs, a number where text belongs.
    {"CoinsText", [](auto& s) { s.SetString("Coins", "abc"); }, "Coins", CoinsAreZero, "abc"},
    {"CoinsStoredAsAWholeNumber", [](auto& s) { s.SetInt("Coins", 5000); }, "Coins", CoinsAreZero,
     "5000"},
    {"HighestDogLevelAsText", [](auto& s) { s.SetString("GetMaxBuildLv", "5"); }, "GetMaxBuildLv",
     [] { return DataManager::getMaxBuildLv == 1; }, "5"},
    {"PlayerLevelAsText", [](auto& s) { s.SetString("Level", "seven"); }, "Level",
     [] { return DataManager::lv == 1; }, "seven"},
    {"IncomeMultiplierAsText", [](auto& s) { s.SetString("IncomeBuffNum", "x2"); }, "IncomeBuffNum",
     [] { return DataManager::buffIncome == 1.0f; }, "x2"},
    {"EquippedBuffAsText", [](auto& s) { s.SetString("equipmentId1", "none"); }, "equipmentId1",
     [] { return DataManager::equipmentId1 == -1; }, "none"},
    {"BoxQueueAsANumber", [](auto& s) { s.SetInt("BoxLevel", 3); }, "BoxLevel",
     [] { return DataManager::boxLevel.empty(); }, "3"},
    {"LoginTimeBeyond64Bits", [](auto& s) { s.SetString("LoginTime", "99999999999999999999"); },
     // The start's offline check stamps a fresh login time over the unreadable one.
     "LoginTime",
     [] {
         // The stored text has twenty digits, more than a 64-bit integer can hold. The upper bound
         // also rejects a reading clamped to the 64-bit maximum, which would pass a check for a
         // positive number alone.
         const long long stamp = ManagerUserInfo::GetLongDataByKey("LoginTime");
         return stamp > 0 && stamp < 100000000000LL;
     }},
};

class HostileValueTest : public ::testing::TestWithParam<HostileValue> {};

TEST_P(HostileValueTest, GameStartsWithTheDefaultAndLogsTheKey) {
    MainSceneWorld world;
    // Has to come before Start, which loads the settings.
    GetParam().store(*world.store);
    world.Start(30);

    EXPECT_TRUE(GetParam().hasDefault());
    // The word after the key keeps keys with a common beginning apart: a line about CoinsUnit does
    // not satisfy a search for Coins.
    EXPECT_TRUE(world.log->HasError(std::string("settings.db: ") + GetParam().loggedKey + " holds"))
        << "no log line names " << GetParam().loggedKey;
    if (GetParam().loggedText) {
        EXPECT_TRUE(world.log->HasError(std::string("settings.db: ") + GetParam().loggedKey +
                                        " holds \"" + GetParam().loggedText + "\""))
            << "the log line does not quote the stored text";
        EXPECT_TRUE(world.log->HasError("; using ")) << "the log line does not say what is used";
    }
    // Every balance the game shows stays a finite amount.
    for (const BigNumber* balance : {&DataManager::coins, &DataManager::diamond,
                                     &DataManager::incomeSec, &DataManager::incomeAll}) {
        // Checked in each case, not just for the damaged key, so one bad value cannot spoil
        // another balance unnoticed.
        EXPECT_TRUE(std::isfinite(balance->number));
    }
    BigNumber shown = DataManager::coins;
    // Digits and commas are the only characters let through, so a minus sign or the letters of
    // "inf" or "nan" would fail.
    EXPECT_EQ(shown.ToString().find_first_not_of("0123456789,"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Saves, HostileValueTest, ::testing::ValuesIn(HostileValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileValue, AHighestLevelBelowTheBoardsHighestDogIsRaisedToIt) {
    MainSceneWorld world;
    std::vector<std::pair<std::string, XmlManager::RecordFields>> records;
    for (int id = 0; id < 6; ++id) {
        // Only block 3 holds a dog, at level 5; the other five blocks are written as empty.
        const bool dog = id == 3;
        records.emplace_back("Block" + std::to_string(id),
                             XmlManager::RecordFields{{"BlockId", std::to_string(id)},
                                                      {"BuildId", dog ? "1" : "0"},
                                                      {"BuildLv", dog ? "5" : "0"},
                                                      {"BuildState", "0"}});
    }
    testing_support::WriteFile(
        world.folder.File("BlockInfoXML.xml"),
        XmlManager::Encrypt(XmlManager::BuildDocument("BlockInfo", records)));
    // Text where a number belongs, so the key reads as its default of 1. That is the 1 in the log
    // line below, and the board then raises it to 5.
    world.store->SetString("GetMaxBuildLv", "5");
    world.Start(3);

    EXPECT_EQ(DataManager::getMaxBuildLv, 5);
    // The raised level is also written back, now as a number, so the key can be read again.
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("GetMaxBuildLv"), 5);
    EXPECT_TRUE(world.log->HasError("GetMaxBuildLv 1 is below the level-5 dog on the board"));
}

TEST(HostileRecordTest, ThousandsOfPurchasesGrowThePriceIntoTheExponent) {
    MainSceneWorld world;
    world.Start();
    auto* hud = &world.Find<CanvasManager>();
    ASSERT_TRUE(hud->showBuildModel);

    // Level 1 grows by its table factor a purchase: after 3200 purchases its price is far
    // beyond a double, which once made the price infinite and start-up balance it forever.
    const auto level1 = testing_support::ShippedCoinPrice(1);
    // The largest double is about 1.8e308. The check makes sure that 3200 purchases still pass it
    // if the price table changes, which takes a growth of about 1.25 or more.
    ASSERT_GT(3200 * std::log10(level1.growth), 309.0);
    // Sets the count directly instead of buying 3200 times. InitShowBuild then works out the price
    // and label read below.
    hud->showBuildModel->BuyNum = 3200;
    hud->InitShowBuild();
    const BigNumber price = hud->showPriceBigNumber;
    EXPECT_TRUE(std::isfinite(price.number));
    // An amount is number * 1000^(units - 1), so its logarithm is log10(number) plus 3 for each
    // unit above the first. For example, 5 with unit 3 is 5,000,000: 0.699 + 6 = 6.699.
    const double decimals = std::log10(price.number) + 3.0 * (price.units - 1);
    // The expected price, first * growth^3200, is compared as a logarithm because the price itself
    // does not fit into a double.
    EXPECT_NEAR(decimals, std::log10(level1.first) + 3200 * std::log10(level1.growth), 1e-6);
    EXPECT_EQ(hud->showBuildPriceText->text().find("inf"), std::string::npos);

    // Growth stays monotonic across the double range's edge.
    const ConfigRow& row = DataManager::buildConfigList[0];
    for (int bought : {3170, 3180, 3190, 3200}) {
        // Each price is compared with the one a single purchase earlier. The comparison is strict,
        // so a price stuck at a ceiling fails as well.
        BigNumber fewer = BuildPrice::CoinPrice(row, bought - 1);
        EXPECT_TRUE(BuildPrice::CoinPrice(row, bought).IsBiggerAndNotEquals(fewer)) << bought;
    }
}

}  // namespace

namespace {

// A board record holding a level no dog has would stop every start; the block is emptied for
// good instead, the log names the record file, and the other dogs are there as stored.
class HostileBlockLevel : public ::testing::TestWithParam<int> {};

TEST_P(HostileBlockLevel, LeavesTheBlockEmptyAndLogsTheFile) {
    units_support::BoardWorld world;
    // Block 0 holds a valid level 3 and block 1 the bad level, so the checks can tell a repair of
    // one block from a board that was wiped.
    world.SeedBlocks({{3}, {GetParam()}, {0}, {0}, {0}, {0}});
    world.Start();
    EXPECT_EQ(world.UnitOn(1), nullptr);
    EXPECT_EQ(world.LevelOn(0), 3);
    EXPECT_TRUE(world.log->HasError("BlockInfoXML.xml: block 1"));
    // Read from the file rather than from memory: the repair must be saved, or the next start
    // would meet the bad level again.
    EXPECT_EQ(world.RecordOnDisk(1).BuildLv, 0);
}

// One level just past the highest dog level of 40, and one far beyond it.
INSTANTIATE_TEST_SUITE_P(Records, HostileBlockLevel, ::testing::Values(41, 99999),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
