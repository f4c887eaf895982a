// Drag, merge, move, swap and sell on the real main scene.
#include <gtest/gtest.h>

#include "core/GlobalKeyValue.h"
#include "scene/script/BoardPointer.h"
#include "units/BoardWorld.h"

using units_support::BoardWorld;

namespace {

// Drags units over the board and checks the outcome in the live unit, in DataManager's totals and
// in the record on disk. A seeded block gives a level and, when a second number is 1, a runner
// already out. What lies under the drop decides the result: an equal level merges, another level
// swaps if idle and refuses if running, a free block takes the unit, and the trash or the start
// sells it or sends it running. MergeExpOf and BasePriceOf read the expected numbers from the same
// config rows the levels use.
int MergeExpOf(int level) {
    return GlobalKeyValue::GetIntDataByKey(
        GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build" + std::to_string(level)), "MergeExp",
        0);
}

// The price is stored as a number and a unit. BigNumber joins the two, and the plain double can
// then be compared with a difference in coins.
double BasePriceOf(int level) {
    ConfigRow row = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build" + std::to_string(level));
    return BigNumber(GlobalKeyValue::GetDoubleDataByKey(row, "Price", 0),
                     GlobalKeyValue::GetIntDataByKey(row, "PriceUnit", 1))
        .ToDouble();
}

TEST(UnitMerge, TwoLevel3UnitsMakeOneLevel4UnitOnTheTarget) {
    BoardWorld world;
    world.SeedBlocks({{3}, {3}, {0}, {0}, {0}, {0}});
    // With 4 already the highest level, the merge brings no new record and the effects of one stay
    // out of this test.
    world.SetInt("GetMaxBuildLv", 4);
    world.Start();
    int expBefore = DataManager::exp;
    int allExpBefore = DataManager::allExp;

    world.Drag(0, "1");

    EXPECT_EQ(world.UnitOn(0), nullptr);
    ASSERT_NE(world.UnitOn(1), nullptr);
    EXPECT_EQ(world.LevelOn(1), 4);
    EXPECT_EQ(world.UnitOn(1)->gameObject().tag(), "Build");
    // The experience is that of the level merged, 3, and not of the level made. The plain sum
    // holds only while the player level does not rise, since a rise takes its cost off Exp; AllExp
    // keeps the full sum either way.
    EXPECT_EQ(DataManager::exp, expBefore + MergeExpOf(3));
    EXPECT_EQ(DataManager::allExp, allExpBefore + MergeExpOf(3));
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("Exp"), DataManager::exp);

    ModelBlock source = world.RecordOnDisk(0);
    ModelBlock target = world.RecordOnDisk(1);
    // An empty block is saved with level 0 and BuildId "0", while an occupied one has BuildId "1"
    // whatever its level. Both fields must change, or the block would be half empty on disk.
    EXPECT_EQ(source.BuildLv, 0);
    EXPECT_EQ(source.BuildId, "0");
    EXPECT_EQ(target.BuildLv, 4);
    EXPECT_EQ(target.BuildId, "1");
    EXPECT_EQ(target.BuildState, 0);
}

TEST(UnitMerge, OntoARunningUnitRemovesItsRunnerAtOnce) {
    BoardWorld world;
    world.SeedBlocks({{3, 1}, {3}, {0}, {0}, {0}, {0}});
    world.SetInt("GetMaxBuildLv", 4);
    ConfigRow row = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build3");
    BigNumber income(GlobalKeyValue::GetDoubleDataByKey(row, "ProfitSec", 0),
                     GlobalKeyValue::GetIntDataByKey(row, "Units", 1));
    // A restored runner does not add to the income, so the saved total has to include its share.
    // Removing the runner then brings the total to 0 and not below it.
    ManagerUserInfo::SetBigNumberByKey("IncomeSecond", income);
    world.Start();
    ASSERT_EQ(world.Runners().size(), 1u);
    ASSERT_EQ(DataManager::roleNum, 1);

    // Carry the idle unit onto the working one and look right after the release frame.
    auto press = board_pointer::UnitScreenPoint(*world.scene, 1);
    auto drop =
        board_pointer::DropScreenPoint(*world.scene, world.UnitOn(1)->transform().position(),
                                       *press, *board_pointer::TargetPoint(*world.scene, "0"));
    world.driver->Press(*press);
    // Drag is not used here because the checks have to come straight after the release. The
    // pointer moves in fifths of the way, and the last step, 5/5, ends exactly on the drop point.
    for (int i = 1; i <= 5; ++i) {
        world.driver->MoveTo(*press + (*drop - *press) * (float(i) / 5));
    }
    world.driver->Release(*drop);

    // A runner called back needs time to walk home, but one whose unit is merged away is gone at
    // once, along with its place and its income.
    EXPECT_TRUE(world.Runners().empty());
    EXPECT_EQ(DataManager::roleNum, 0);
    EXPECT_NEAR(DataManager::incomeSec.ToDouble(), 0, 1e-9);
    EXPECT_EQ(world.hud().pathContent->text(), "0 / 3");
    world.driver->Frames(2);
    ASSERT_NE(world.UnitOn(0), nullptr);
    EXPECT_EQ(world.LevelOn(0), 4);
    EXPECT_EQ(world.UnitOn(0)->gameObject().tag(), "Build");
    // The new unit starts idle: it does not inherit the working state of the unit it was dropped
    // on, neither live nor on disk.
    EXPECT_FALSE(world.UnitOn(0)->hasRole);
    EXPECT_EQ(world.RecordOnDisk(0).BuildState, 0);
    EXPECT_EQ(world.UnitOn(1), nullptr);
}

TEST(UnitMerge, Level40UnitsNeverMerge) {
    BoardWorld world;
    world.SeedBlocks({{40}, {40}, {0}, {0}, {0}, {0}});
    world.SetInt("GetMaxBuildLv", 40);
    world.Start();
    int expBefore = DataManager::exp;

    world.Drag(0, "1");

    EXPECT_EQ(world.LevelOn(0), 40);
    EXPECT_EQ(world.LevelOn(1), 40);
    // Unchanged experience shows that no merge was counted, even though the levels are equal.
    EXPECT_EQ(DataManager::exp, expBefore);
    EXPECT_EQ(world.RecordOnDisk(0).BuildLv, 40);
    EXPECT_EQ(world.RecordOnDisk(1).BuildLv, 40);
    // The unit that was carried is back on its own block's resting spot.
    EXPECT_EQ(world.UnitOn(0)->transform().localPosition(), (engine::Vector3{0, 2.5f, 0}));
}

TEST(UnitMerge, NewHighestLevelIsStoredAndRaisesTheCoinPurchaseLimit) {
    BoardWorld world;
    world.SeedBlocks({{2}, {2}, {0}, {0}, {0}, {0}});
    world.SetInt("GetMaxBuildLv", 2);
    std::vector<std::string> events;
    world.Start();
    // Set after the start, so the list holds only what the merge reports and nothing sent while
    // the world was starting.
    DataManager::attributionEvent = [&](std::string_view name, std::string_view value) {
        events.push_back(std::string(name) + "=" + std::string(value));
    };
    // Both buttons are still hidden at a highest level of 2, so seeing them after the merge shows
    // that reaching level 3 brought them out.
    ASSERT_FALSE(world.hud().speedBtn->gameObject().activeSelf());
    ASSERT_FALSE(world.hud().shopBtn->gameObject().activeSelf());
    int limitBefore = DataManager::maxBuildByCoinLv;

    world.Drag(0, "1");

    EXPECT_EQ(DataManager::getMaxBuildLv, 3);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("GetMaxBuildLv"), 3);
    DataManager::getMaxBuildLv = 3;
    // Keeps the limit the merge left, then has InitBuildInfo set things up again for a highest
    // level of 3. Equal values mean the merge gave the same limit that a setup from the stored
    // level gives.
    int expectedLimit = DataManager::maxBuildByCoinLv;
    DataManager::InitBuildInfo();
    EXPECT_EQ(DataManager::maxBuildByCoinLv, expectedLimit);
    EXPECT_GE(DataManager::maxBuildByCoinLv, limitBefore);
    EXPECT_TRUE(world.hud().speedBtn->gameObject().activeSelf());
    EXPECT_TRUE(world.hud().shopBtn->gameObject().activeSelf());
    // Level 3 lies below the reported unit levels.
    EXPECT_TRUE(events.empty());
}

TEST(UnitMerge, FirstLevel5UnitSendsItsAttributionEvent) {
    BoardWorld world;
    world.SeedBlocks({{4}, {4}, {0}, {0}, {0}, {0}});
    world.SetInt("GetMaxBuildLv", 4);
    std::vector<std::string> events;
    world.Start();
    DataManager::attributionEvent = [&](std::string_view name, std::string_view) {
        events.emplace_back(name);
    };
    world.Drag(0, "1");
    EXPECT_EQ(world.LevelOn(1), 5);
    // The list must match exactly, so a second report of the same unit would fail as well. The
    // event name ends in the level reached.
    EXPECT_EQ(events, std::vector<std::string>{"doglevel_5"});
}

TEST(UnitMove, OntoAnIdleUnitOfAnotherLevelSwapsThem) {
    BoardWorld world;
    world.SeedBlocks({{3}, {5}, {0}, {0}, {0}, {0}});
    world.SetInt("GetMaxBuildLv", 5);
    world.Start();

    world.Drag(0, "1");

    EXPECT_EQ(world.LevelOn(0), 5);
    EXPECT_EQ(world.LevelOn(1), 3);
    // BlockId belongs to the place and not to the dog: after a swap each unit must carry the
    // number of the block it now stands on, or later saves would go to the wrong record.
    EXPECT_EQ(world.UnitOn(0)->info.BlockId, 0);
    EXPECT_EQ(world.UnitOn(1)->info.BlockId, 1);
    EXPECT_EQ(world.RecordOnDisk(0).BuildLv, 5);
    EXPECT_EQ(world.RecordOnDisk(1).BuildLv, 3);
    // The position is relative to the block, so the same resting spot holds on every block.
    EXPECT_EQ(world.UnitOn(0)->transform().localPosition(), (engine::Vector3{0, 2.5f, 0}));
    EXPECT_EQ(world.UnitOn(1)->transform().localPosition(), (engine::Vector3{0, 2.5f, 0}));
}

TEST(UnitMove, OntoAFreeBlockMovesTheUnitThere) {
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    world.Start();

    world.Drag(0, "3");

    EXPECT_EQ(world.UnitOn(0), nullptr);
    EXPECT_EQ(world.LevelOn(3), 3);
    EXPECT_EQ(world.UnitOn(3)->info.BlockId, 3);
    EXPECT_EQ(world.RecordOnDisk(0).BuildLv, 0);
    EXPECT_EQ(world.RecordOnDisk(0).BuildId, "0");
    EXPECT_EQ(world.RecordOnDisk(3).BuildLv, 3);
    EXPECT_EQ(world.RecordOnDisk(3).BuildId, "1");
    // Every other block is still empty: the unit moved once.
    for (int i : {1, 2, 4, 5}) {
        EXPECT_EQ(world.UnitOn(i), nullptr) << "block " << i;
    }
}

TEST(UnitMove, OntoARunningUnitOfAnotherLevelChangesNothing) {
    BoardWorld world;
    world.SeedBlocks({{3}, {5, 1}, {0}, {0}, {0}, {0}});
    world.Start();

    // Equal levels would merge even onto a running unit, and an idle unit of another level would
    // swap. This pair is neither, so the carried unit goes back.
    world.Drag(0, "1");

    EXPECT_EQ(world.LevelOn(0), 3);
    EXPECT_EQ(world.LevelOn(1), 5);
    EXPECT_TRUE(world.UnitOn(1)->hasRole);
    EXPECT_EQ(world.RecordOnDisk(1).BuildState, 1);
}

TEST(UnitMove, PressAndReleaseInPlaceLeavesTheUnitOnItsBlock) {
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    world.Start();
    world.Press(0);
    world.driver->Frames(3);
    // The pointer has not moved, so the press alone picks the unit up and lifts it far above its
    // resting height.
    EXPECT_TRUE(world.UnitOn(0)->isOnMove);
    EXPECT_GT(world.UnitOn(0)->transform().position().y, 20);
    world.Release(0);
    world.driver->Frames(2);
    ASSERT_NE(world.UnitOn(0), nullptr);
    EXPECT_FALSE(world.UnitOn(0)->isOnMove);
    EXPECT_EQ(world.UnitOn(0)->transform().localPosition(), (engine::Vector3{0, 2.5f, 0}));
    EXPECT_EQ(world.RecordOnDisk(0).BuildLv, 3);
}

TEST(UnitMove, HoldingAUnitLightsTheBlocksOfItsLevel) {
    BoardWorld world;
    world.SeedBlocks({{5}, {5}, {3}, {5}, {0}, {0}});
    world.Start();
    // Asks the block for its frame at each call, so the same check serves while the unit is held
    // and after the release.
    auto lit = [&](int i) { return world.board().BlockAt(i)->lightFrame->activeSelf(); };

    world.Press(0);
    // The held unit's own block stays dark although its level matches. Blocks 1 and 3 hold the
    // same level 5, block 2 holds level 3 and block 4 is empty.
    EXPECT_FALSE(lit(0));
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(2));
    EXPECT_TRUE(lit(3));
    EXPECT_FALSE(lit(4));
    world.Release(0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(lit(i)) << "block " << i;
    }
}

TEST(UnitMove, PressesAreIgnoredWhileAWindowHoldsTheScreen) {
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    world.Start();
    // Block 1 is free, so without this flag the drag below would move the unit there.
    world.hud().isUILayer = true;
    world.Drag(0, "1");
    EXPECT_EQ(world.LevelOn(0), 3);
    EXPECT_EQ(world.UnitOn(1), nullptr);
}

TEST(UnitSell, OnTheTrashPaysTheBasePrice) {
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    // Many bought already: the sell value ignores the price growth.
    world.Start();
    // The starting coins are not fixed by this test, so only the difference is compared.
    double before = DataManager::coins.ToDouble();

    world.Drag(0, "trash");

    EXPECT_EQ(world.UnitOn(0), nullptr);
    EXPECT_NEAR(DataManager::coins.ToDouble() - before, BasePriceOf(3), 1e-6);
    // The sale must reach the saved coins too, or a restart would lose the payment while the dog
    // is already gone from disk.
    EXPECT_NEAR(ManagerUserInfo::GetBigNumberByKey("Coins").ToDouble(),
                DataManager::coins.ToDouble(), 1e-6);
    EXPECT_EQ(world.RecordOnDisk(0).BuildLv, 0);
    EXPECT_EQ(world.RecordOnDisk(0).BuildId, "0");
    EXPECT_EQ(world.hud().trashSmokeEffect->playCount(), 1);
}

TEST(UnitRunner, DropOnTheStartSendsARunner) {
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    world.Start();

    world.Drag(0, "start");

    ASSERT_EQ(world.Runners().size(), 1u);
    Build* unit = world.UnitOn(0);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->hasRole);
    // The unit stays on its block while its runner is out; only the tag and hasRole tell it from
    // an idle one.
    EXPECT_EQ(unit->gameObject().tag(), "Object");
    EXPECT_EQ(world.RecordOnDisk(0).BuildState, 1);
    EXPECT_EQ(DataManager::roleNum, 1);
    EXPECT_EQ(world.hud().pathContent->text(), "1 / 3");
    EXPECT_NEAR(DataManager::incomeSec.ToDouble(), 4, 1e-9);  // "ProfitSec" of level 3
    EXPECT_EQ(world.Runners()[0]->level, 3);
}

TEST(UnitDrag, TheHeldUnitStaysUnderThePointer) {
    // A player drags straight from the dog to where it should go; the tilted view must not make
    // the dog lag behind the finger and miss.
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    world.Start();
    Build* unit = world.UnitOn(0);
    // The unit is grabbed at its middle, so a correct drag keeps that middle under the pointer and
    // no offset has to be allowed for.
    const engine::Vector2 grabbedAt = world.driver->ScreenOf(unit->transform().position());

    world.driver->Press(grabbedAt);
    ASSERT_TRUE(unit->isOnMove);
    const engine::Vector2 start =
        world.driver->ScreenOf(*board_pointer::TargetPoint(*world.scene, "start"));
    world.driver->MoveTo(start);
    world.driver->Frames(2);
    engine::Vector3 held = unit->transform().position();
    // The held unit floats above the board, and under a tilted view a raised point appears
    // elsewhere on the screen. Putting it back to its original height while keeping x and z gives
    // the spot it hovers over, which must be within a pixel of the pointer.
    engine::Vector2 under = world.driver->ScreenOf({held.x, unit->m_OriginPosition.y, held.z});
    EXPECT_NEAR(under.x, start.x, 1);
    EXPECT_NEAR(under.y, start.y, 1);

    world.driver->Release(start);
    world.driver->Frames(3);
    // The spot under the pointer must also be the one the drop uses: letting go over the start
    // sends the runner.
    EXPECT_TRUE(unit->hasRole);
}

TEST(UnitRunner, FullTrackLeavesTheUnitIdle) {
    BoardWorld world;
    // Level 1 has one place of its own and the two every track has.
    world.SeedBlocks({{1, 1}, {2, 1}, {3, 1}, {4}, {0}, {0}});
    world.Start();
    ASSERT_EQ(DataManager::roleMaxNum, 3);
    ASSERT_EQ(DataManager::roleNum, 3);

    // The limit applies to a drop on the start. Restoring saved runners may exceed it, as the four
    // restored runners in RunnerTest show.
    world.Drag(3, "start");

    EXPECT_EQ(world.Runners().size(), 3u);
    EXPECT_FALSE(world.UnitOn(3)->hasRole);
    EXPECT_EQ(world.UnitOn(3)->gameObject().tag(), "Build");
    EXPECT_EQ(world.RecordOnDisk(3).BuildState, 0);
    EXPECT_EQ(world.UnitOn(3)->transform().localPosition(), (engine::Vector3{0, 2.5f, 0}));
}

}  // namespace
