/*
 * Checks where the board puts its blocks and what a purchase changes. The layout tests build a
 * bare scene holding just a BlocksManager and compare block positions with a table. The purchase
 * tests use a MainSceneWorld: each seeds the store, calls Start, buys through CreatBuildingByCoin,
 * then reads the outcome from the static balances, the saved records, the HUD and the blocks.
 * Seeding comes before Start, since the expected balances are the ones loaded there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "core/ManagerBlock.h"
#include "core/ManagerBuild.h"
#include "game/DataManager.h"
#include "support/MainSceneWorld.h"
#include "support/ShippedPrices.h"
#include "ui/CanvasManager.h"

using testing_support::MainSceneWorld;
using testing_support::ShippedCoinPrice;

namespace {

struct LayoutCase {
    int blocks;
    // Has one entry per block in each case below; the test compares just the entries listed here,
    // so a shorter list would leave the last blocks unchecked.
    std::vector<std::array<float, 2>> positions;  // x, z by block index
};

// The plain TEST further down shares this suite name but takes no parameter; gtest lists the
// instantiated cases separately, under Counts/BoardLayout.
class BoardLayout : public ::testing::TestWithParam<LayoutCase> {};

/// A board on its own: the layout depends only on how many blocks exist.
TEST_P(BoardLayout, BlocksStandOnTheGridOfTheirCount) {
    const LayoutCase& c = GetParam();
    engine::Scene scene(MainSceneResources());
    auto& board = scene.CreateObject("BlocksManager").AddComponent<BlocksManager>();
    for (int i = 0; i < c.blocks; ++i) {
        board.CreateBlock(std::nullopt);
    }
    // Must be an ASSERT: the loop below indexes Blocks, and with too few blocks it would read past
    // the end.
    ASSERT_EQ(int(board.Blocks.size()), c.blocks);
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        engine::Vector3 p = board.Blocks[i]->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, c.positions[i][0]) << c.blocks << " blocks, block " << i;
        EXPECT_FLOAT_EQ(p.z, c.positions[i][1]) << c.blocks << " blocks, block " << i;
        EXPECT_FLOAT_EQ(p.y, 1.8f);
        EXPECT_EQ(board.BlockAt(int(i))->BlockId, int(i));
    }
}

// The grid step is 18 on both axes, centred on x = 11, z = -10. With 4, 5 and 7 blocks, pairs at x
// = 2 and 20 fill the rows, and an odd last block gets its own row at x = 11: 5 blocks give rows
// at z = 8, -10 and -28. With 11 and 15 there are five rows; a row of three uses x = -7, 11 and
// 29, and its middle block comes after all the pairs, so block 10 stands at z = 26.
INSTANTIATE_TEST_SUITE_P(
    Counts, BoardLayout,
    ::testing::Values(
        LayoutCase{4, {{2, -1}, {20, -1}, {2, -19}, {20, -19}}},
        LayoutCase{5, {{2, 8}, {20, 8}, {2, -10}, {20, -10}, {11, -28}}},
        LayoutCase{7, {{2, 17}, {20, 17}, {2, -1}, {20, -1}, {2, -19}, {20, -19}, {11, -37}}},
        LayoutCase{11,
                   {{-7, 26},
                    {29, 26},
                    {2, 8},
                    {20, 8},
                    {2, -10},
                    {20, -10},
                    {2, -28},
                    {20, -28},
                    {2, -46},
                    {20, -46},
                    {11, 26}}},
        LayoutCase{15,
                   {{-7, 26},
                    {29, 26},
                    {-7, 8},
                    {29, 8},
                    {-7, -10},
                    {29, -10},
                    {-7, -28},
                    {29, -28},
                    {-7, -46},
                    {29, -46},
                    {11, 26},
                    {11, 8},
                    {11, -10},
                    {11, -28},
                    {11, -46}}}),
    [](const auto& info) { return std::to_string(info.param.blocks) + "Blocks"; });

TEST(BoardLayout, SixteenthBlockIsNeverCreated) {
    engine::Scene scene(MainSceneResources());
    auto& board = scene.CreateObject("BlocksManager").AddComponent<BlocksManager>();
    for (int i = 0; i < 16; ++i) {
        board.CreateBlock(std::nullopt);
    }
    EXPECT_EQ(board.Blocks.size(), 15u);
    // Counts the scene children too, so a refused call cannot leave a stray object under the
    // board.
    EXPECT_EQ(board.gameObject().childCount(), 15u);
}

class Purchase : public ::testing::Test {
protected:
    // Reads price, model and level from the HUD on each call, so repeated calls pay the price that
    // the previous purchase left there. Pay type 0 is coins; the tests below use 1 for diamonds
    // and 2 for free.
    void Buy(int payType = 0) {
        auto& hud = world.Find<CanvasManager>();
        result = world.Find<BlocksManager>().CreatBuildingByCoin(
            hud.showPriceBigNumber, *hud.showBuildModel, hud.showBuildModel->BuildLv, payType);
    }
    std::string Warning() {
        engine::GameObject* line = world.scene->Find("Canvas/Warning/Text");
        return line ? line->GetComponent<engine::Label>()->text() : "";
    }
    MainSceneWorld world;
    int result = -1;
};

TEST_F(Purchase, CoinPurchasePaysPutsAnIdleUnitOnTheFirstFreeBlockAndRaisesThePrice) {
    world.store->SetString("Coins", "1000000");
    world.Start();
    const auto level1 = ShippedCoinPrice(1);
    Buy();
    EXPECT_EQ(result, 1);
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), 1000000 - level1.first);
    auto record = ManagerBlock::GetBlockXmlDataById(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->BuildLv, 1);
    EXPECT_EQ(record->BuildId, "1");
    auto builds = ManagerBuild::GetBuildXmlData();
    // Entry 0 belongs to level 1. BuyNum counts coin purchases alone, while HistoryHaveNum counts
    // each unit obtained, however it was paid for.
    EXPECT_EQ(builds[0]->BuyNum, 1);
    EXPECT_EQ(builds[0]->HistoryHaveNum, 1);
    EXPECT_NEAR(world.Find<CanvasManager>().showPriceBigNumber.ToDouble(), level1.After(1), 1e-6);

    // The new unit is not restored from a record: it shows the arrival effect a second later.
    world.driver->Frames(2);
    Build* unit = world.Find<BlocksManager>().Blocks[1]->GetComponentInChildren<Build>();
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->isInit);
    engine::GameObject* effect = world.Find<BlocksManager>().Blocks[1]->GetChild(2);
    EXPECT_FALSE(effect->activeSelf());
    // The effect must be off after two frames, on 1.1 seconds later, and off again after another
    // 1.5.
    world.driver->WaitSeconds(1.1);
    EXPECT_TRUE(effect->activeSelf());
    world.driver->WaitSeconds(1.5);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(Purchase, TooFewCoinsWarnsAndChangesNothing) {
    // One coin short of the first level's price.
    const double coins = ShippedCoinPrice(1).first - 1;
    // The cast to long stops std::to_string from writing six decimals. The exact comparison below
    // therefore needs the level's price to be a whole number.
    world.store->SetString("Coins", std::to_string(long(coins)));
    world.Start();
    Buy();
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), coins);
    EXPECT_EQ(Warning(), "Not enough coins!");
    EXPECT_EQ(ManagerBuild::GetBuildXmlData()[0]->BuyNum, 0);
    EXPECT_TRUE(world.Find<BlocksManager>().BlockAt(1)->IsFree());
}

TEST_F(Purchase, FullBoardWarnsBeforeCharging) {
    world.store->SetString("Coins", "1000000000");
    world.Start();
    // Five purchases use up the free blocks, blocks 1 onwards; the sixth is the one under test, so
    // the balance is noted between them.
    for (int i = 0; i < 5; ++i) {
        Buy();
    }
    double coins = DataManager::coins.ToDouble();
    Buy();
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), coins);
    EXPECT_EQ(Warning(), "No free block! Merge or sell a dog first.");
    EXPECT_EQ(ManagerBuild::GetBuildXmlData()[0]->HistoryHaveNum, 5);
}

TEST_F(Purchase, APriceInTheUnitAboveTheCoinsIsChargedWhenTheyCoverIt) {
    // 850K written as (850, 2), as a discount or a share of income leaves a price, against
    // 900K coins held as (900 000, 1).
    world.store->SetString("Coins", "900000");
    world.Start();
    ModelBuild& level1 = *world.Find<CanvasManager>().showBuildModel;
    // The exponents differ, so the mantissas cannot be subtracted as they stand: 850 at exponent 2
    // is 850,000 at exponent 1, and 900,000 - 850,000 leaves 50,000.
    EXPECT_EQ(world.Find<BlocksManager>().CreatBuildingByCoin(BigNumber(850, 2), level1, 1, 0), 1);
    EXPECT_DOUBLE_EQ(DataManager::coins.ToDouble(), 50000);
    EXPECT_DOUBLE_EQ(std::stod(world.store->GetString("Coins").value_or("")), 50000);
    EXPECT_FALSE(world.Find<BlocksManager>().BlockAt(1)->IsFree());
}

TEST_F(Purchase, DiamondAndFreePurchasesDoNotCountAsCoinPurchases) {
    world.store->SetString("Diamond", "10");
    world.Start();
    auto& hud = world.Find<CanvasManager>();
    auto& board = world.Find<BlocksManager>();
    ModelBuild& level1 = *hud.showBuildModel;
    // For pay types 1 and 2 the result is 0 even when a unit is placed, so success is judged by
    // the balance and the blocks. Here 10 - 4 leaves 6 diamonds, the free unit keeps them at 6,
    // and a price of 7 is then refused.
    EXPECT_EQ(board.CreatBuildingByCoin(BigNumber(4, 1), level1, 1, 1), 0);
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), 6);
    EXPECT_EQ(board.CreatBuildingByCoin(BigNumber(4, 1), level1, 1, 2), 0);
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), 6);
    EXPECT_EQ(board.CreatBuildingByCoin(BigNumber(7, 1), level1, 1, 1), 0);  // too few
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), 6);
    auto saved = ManagerBuild::GetBuildXmlData()[0];
    EXPECT_EQ(saved->BuyNum, 0);
    EXPECT_EQ(saved->HistoryHaveNum, 2);
    // The label still shows the starting price, because neither purchase raised BuyNum.
    EXPECT_EQ(hud.showBuildPriceText->text(), BigNumber(ShippedCoinPrice(1).first, 1).ToString());
    EXPECT_FALSE(board.BlockAt(1)->IsFree());
    EXPECT_FALSE(board.BlockAt(2)->IsFree());
    EXPECT_TRUE(board.BlockAt(3)->IsFree());
}

}  // namespace
