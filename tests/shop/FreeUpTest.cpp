/*
 * Checks the draw that may turn a coin purchase into a higher level, by calling
 * FreeUp::GetFreeUpLv with a coin limit and a source of random numbers under the test's control.
 * Scripted draws pin the exact edges of each chance, and a seeded generator checks the resulting
 * frequencies. The limit and the random source are global state, so the fixture resets both around
 * each test.
 */
#include "board/FreeUp.h"

#include <gtest/gtest.h>

#include "game/DataManager.h"
#include "platform/headless/SeededRandom.h"
#include "shop/ShopWorld.h"

namespace {

class FreeUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::Reset();
        platform::Services::Reset();
        // The service registry holds the object; the fixture only keeps a reference to script its
        // draws.
        random = &platform::Services::Set<platform::IRandom>(
            std::make_unique<shop_test::ScriptedRandom>());
    }
    void TearDown() override {
        DataManager::Reset();
        platform::Services::Reset();
    }
    shop_test::ScriptedRandom* random = nullptr;
};

/// Levels above the coin limit, the chance in 99 draws and the levels gained.
struct Band {
    int above;
    int inNinetyNine;
    int levels;
};
// Consecutive offsets from the coin limit; with a limit of 10 they stand for levels 10 to 15.
constexpr Band Bands[] = {{0, 15, 1}, {1, 15, 2}, {2, 30, 2}, {3, 30, 2}, {4, 50, 3}, {5, 50, 4}};

TEST_F(FreeUpTest, CoinPurchaseUpgradesExactlyForDrawsUpToItsChance) {
    DataManager::maxBuildByCoinLv = 10;
    for (const Band& band : Bands) {
        // Four draws for four calls. For the band {2, 30, 2}, level 12 draws 30, 31, 1 and 99 and
        // gains 2, 0, 2 and 0 levels.
        random->queued = {band.inNinetyNine, band.inNinetyNine + 1, 1, 99};
        EXPECT_EQ(FreeUp::GetFreeUpLv(10 + band.above, 0), band.levels) << band.above;
        EXPECT_EQ(FreeUp::GetFreeUpLv(10 + band.above, 0), 0) << band.above;
        EXPECT_EQ(FreeUp::GetFreeUpLv(10 + band.above, 0), band.levels) << band.above;
        EXPECT_EQ(FreeUp::GetFreeUpLv(10 + band.above, 0), 0) << band.above;
    }
}

TEST_F(FreeUpTest, OddsOverManySeededDrawsAreFifteenThirtyAndFiftyInNinetyNine) {
    platform::Services::Set<platform::IRandom>(std::make_unique<platform::SeededRandom>(2024));
    DataManager::maxBuildByCoinLv = 10;
    constexpr int Draws = 40000;
    for (const Band& band : Bands) {
        int upgrades = 0;
        for (int i = 0; i < Draws; ++i) {
            int levels = FreeUp::GetFreeUpLv(10 + band.above, 0);
            ASSERT_TRUE(levels == 0 || levels == band.levels) << levels;
            upgrades += levels > 0;
        }
        // At 40000 draws the standard deviation is at most 0.0025, so the tolerance is at least
        // four of them; the fixed seed makes the run repeatable.
        EXPECT_NEAR(double(upgrades) / Draws, band.inNinetyNine / 99.0, 0.01) << band.above;
    }
}

TEST_F(FreeUpTest, NeverForDiamondOrFreePurchasesNorOutsideTheBands) {
    DataManager::maxBuildByCoinLv = 10;
    random->fallback = 1;  // every draw would be lucky
    for (int level = 1; level <= 20; ++level) {
        EXPECT_EQ(FreeUp::GetFreeUpLv(level, 1), 0);
        EXPECT_EQ(FreeUp::GetFreeUpLv(level, 2), 0);
    }
    // Other pay types must return before drawing, not draw and discard the result.
    EXPECT_EQ(random->draws, 0);
    EXPECT_EQ(FreeUp::GetFreeUpLv(9, 0), 0);
    EXPECT_EQ(FreeUp::GetFreeUpLv(16, 0), 0);
    EXPECT_EQ(FreeUp::GetFreeUpLv(10, 0), 1);
}

TEST_F(FreeUpTest, AnUpgradeStopsAtTheTopLevel) {
    random->fallback = 1;
    DataManager::maxBuildByCoinLv = 34;
    // Level 38 is four above the limit.
    EXPECT_EQ(FreeUp::GetFreeUpLv(38, 0), 2);  // three levels offered, two exist
    DataManager::maxBuildByCoinLv = 36;
    // Also four above, but level 40 has nothing over it.
    EXPECT_EQ(FreeUp::GetFreeUpLv(40, 0), 0);
    DataManager::maxBuildByCoinLv = 39;
    EXPECT_EQ(FreeUp::GetFreeUpLv(39, 0), 1);
}

}  // namespace
