// Gift boxes: air drops and pending boxes onto free blocks, their records, and opening a box
// into a unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Box.h"
#include "scene/script/BoxPointer.h"
#include "services/SoundManager.h"
#include "units/BoardWorld.h"

using units_support::BoardWorld;
using units_support::Stored;

namespace {

// Gives null when the block has no box. The tests ask again at each check instead of keeping the
// pointer, because a box is destroyed once it has turned into a unit.
Box* BoxOn(BoardWorld& world, int block) {
    return box_pointer::BoxOnBlock(*world.scene, block);
}

/// Units standing on a block (a merge or an opening would show as two).
int UnitsOn(BoardWorld& world, int block) {
    int count = 0;
    for (const auto& child : world.board().BlockAt(block)->gameObject().children()) {
        // A unit queued for destruction can still be among the children, so counting it would
        // report two units where one is about to go.
        if (child->GetComponent<Build>() && !child->IsDestroyQueued()) {
            ++count;
        }
    }
    return count;
}

// Reads the store rather than DataManager::boxLevel, so a test can check that both agree. Each
// level is written with a comma before it: {7, 8} is stored as ",7,8".
std::string StoredQueue(BoardWorld& world) {
    return world.store->GetString("BoxLevel").value_or("");
}

// A failed ASSERT leaves just this helper, not the calling test, which goes on to its own checks.
void TapBox(BoardWorld& world, int block) {
    auto at = box_pointer::BoxScreenPoint(*world.scene, block);
    ASSERT_TRUE(at) << "no box to tap on block " << block;
    world.driver->Press(*at);
    world.driver->Release(*at);
}

TEST(GiftBox, AReturningPlayersBoardGetsAnAirDropWithinTenSecondsThatOpensIntoAUnit) {
    BoardWorld world;
    // One list per block, by index: {1} puts a level 1 unit on block 0, and an empty list leaves
    // the block free. Block 1 is then the first free one, where the box is expected.
    world.SeedBlocks({{1}, {}, {}, {}, {}, {}});
    world.store->SetInt("NewPlayer", 1);
    world.Start();

    double waited = 0;
    // Steps by single frames to catch the moment of the drop, counting each as 1/60 second. The
    // bound of 11 makes a missing drop fail instead of looping forever, and the 10.05 checked
    // below allows three frames over ten seconds.
    while (!BoxOn(world, 1) && waited < 11) {
        world.driver->Frames(1);
        waited += 1.0 / 60.0;
    }
    ASSERT_TRUE(BoxOn(world, 1));
    EXPECT_LE(waited, 10.05);
    EXPECT_EQ(BoxOn(world, 1)->type, "box_normal");
    // The record already holds the unit inside: level 1 at player level 1.
    EXPECT_EQ(world.RecordOnDisk(1).BuildLv, 1);
    EXPECT_EQ(world.RecordOnDisk(1).BuildId, "1");
    EXPECT_EQ(world.LevelOn(1), 0);

    // Left alone it opens after 10 seconds and becomes a unit a second later.
    world.driver->WaitSeconds(10.5);
    // At 10.5 seconds the box is half a second into its opening, so there is no unit yet; the
    // further 0.6 passes the 11 second mark.
    EXPECT_TRUE(BoxOn(world, 1) && BoxOn(world, 1)->isOpening());
    EXPECT_EQ(world.LevelOn(1), 0);
    world.driver->WaitSeconds(0.6);
    EXPECT_EQ(BoxOn(world, 1), nullptr);
    EXPECT_EQ(world.LevelOn(1), 1);
    EXPECT_EQ(UnitsOn(world, 1), 1);
    EXPECT_EQ(world.RecordOnDisk(1).BuildLv, 1);
}

TEST(GiftBox, ATappedBoxOpensASecondLaterIntoExactlyOneUnit) {
    BoardWorld world;
    world.SeedBlocks({{1}, {}, {}, {}, {}, {}});
    world.store->SetString("BoxLevel", ",5");
    world.Start();
    ASSERT_TRUE(BoxOn(world, 1));
    // Both kinds of box would land on block 1, so the type proves that this one came from the
    // queue: an air drop is a "box_normal".
    EXPECT_EQ(BoxOn(world, 1)->type, "box");
    world.driver->WaitSeconds(1);  // it lands

    TapBox(world, 1);
    EXPECT_TRUE(BoxOn(world, 1)->isOpening());
    EXPECT_EQ(SoundManager::PlayedEffects().back(), "effecBoxOpen");
    world.driver->WaitSeconds(1.05);
    EXPECT_EQ(world.LevelOn(1), 5);
    // The box's own opening would have come later: it went with the box.
    world.driver->WaitSeconds(10);
    EXPECT_EQ(UnitsOn(world, 1), 1);
    EXPECT_EQ(world.LevelOn(1), 5);
}

TEST(GiftBox, AFullBoardQueuesBoxesAndPlacesOneAsSoonAsABlockFrees) {
    BoardWorld world;
    world.SeedBlocks({{1}, {2}, {3}, {4}, {5}, {6}});
    world.store->SetInt("GetMaxBuildLv", 6);
    world.store->SetString("BoxLevel", ",7,8");
    world.Start();
    // Twelve seconds hold at least one air-drop attempt; with no free block it drops nothing.
    world.driver->WaitSeconds(12);
    EXPECT_EQ(DataManager::boxLevel, (std::vector<int>{7, 8}));
    EXPECT_EQ(StoredQueue(world), ",7,8");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(BoxOn(world, i), nullptr) << i;
    }

    // Trashing the unit makes block 2 the only free one. The box takes the front of the queue,
    // level 7, and level 8 stays pending in memory and in the store.
    world.Drag(2, "trash");
    ASSERT_TRUE(BoxOn(world, 2));
    EXPECT_EQ(world.RecordOnDisk(2).BuildLv, 7);
    EXPECT_EQ(DataManager::boxLevel, (std::vector<int>{8}));
    EXPECT_EQ(StoredQueue(world), ",8");
}

TEST(GiftBox, FourPendingBoxesDropOnFourConsecutiveFramesStoringTheQueueEachTime) {
    BoardWorld world;
    world.SeedBlocks({{1}, {}, {}, {}, {}, {}});
    world.store->SetString("BoxLevel", ",4,4,4,4");
    // Calls the base class's Start with 0. After BoardWorld's own Start the other tests find a box
    // already placed, which would hide the first drop from the loop below.
    world.MainSceneWorld::Start(0);
    std::vector<std::string> stored;
    // Four drops need four frames; the limit of six ends the loop if the queue stops shrinking.
    for (int frame = 0; frame < 6 && stored.size() < 4; ++frame) {
        const std::size_t before = DataManager::boxLevel.size();
        world.driver->Frames(1);
        if (DataManager::boxLevel.size() != before) {
            ASSERT_EQ(DataManager::boxLevel.size(), before - 1) << "one box a frame";
            stored.push_back(StoredQueue(world));
        }
    }
    EXPECT_EQ(stored, (std::vector<std::string>{",4,4,4", ",4,4", ",4", ""}));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(BoxOn(world, i)) << i;
        EXPECT_EQ(world.RecordOnDisk(i).BuildLv, 4) << i;
    }
}

TEST(GiftBox, PendingBoxesWaitWhileAWindowHoldsTheScreenAndTapsOnBoxesAreIgnored) {
    BoardWorld world;
    world.SeedBlocks({{1}, {}, {}, {}, {}, {}});
    world.store->SetString("BoxLevel", ",3");
    world.Start();
    ASSERT_TRUE(BoxOn(world, 1));
    world.driver->WaitSeconds(1);

    world.store->SetString("BoxLevel", ",3");
    // Refills the queue in memory, which the running game works from, and in the store, so the two
    // stay equal. The box already standing on block 1 is used for the tap, and the new entry for
    // the waiting.
    DataManager::boxLevel = {3};
    world.hud().isUILayer = true;
    TapBox(world, 1);
    EXPECT_FALSE(BoxOn(world, 1)->isOpening());
    world.driver->Frames(5);
    EXPECT_EQ(DataManager::boxLevel, (std::vector<int>{3}));

    world.hud().isUILayer = false;
    world.driver->Frames(1);
    EXPECT_TRUE(DataManager::boxLevel.empty());
}

TEST(GiftBox, ABoxLeftOnTheBoardIsAUnitAtTheNextStart) {
    BoardWorld world;
    world.SeedBlocks({{1}, {2}, {3}, {}, {}, {}});
    world.store->SetInt("GetMaxBuildLv", 3);
    world.store->SetString("BoxLevel", ",6");
    world.Start();
    ASSERT_TRUE(BoxOn(world, 3));

    // The second Start uses the same store. The record has held level 6 since the box dropped, so
    // a unit is built from it, and the queue was stored without that entry, so no second box
    // follows.
    world.Start();
    EXPECT_EQ(BoxOn(world, 3), nullptr);
    EXPECT_EQ(world.LevelOn(3), 6);
    EXPECT_TRUE(DataManager::boxLevel.empty());
}

TEST(GiftBox, AQueuedLevelOutsideOneToFortyIsLoggedAndDropped) {
    BoardWorld world;
    world.SeedBlocks({{1}, {}, {}, {}, {}, {}});
    world.store->SetString("BoxLevel", ",0,x,41,5");
    world.Start();
    // Each entry takes its frame, the bad ones too.
    world.driver->Frames(2);
    EXPECT_TRUE(world.log->HasError("no box of level 0"));
    EXPECT_TRUE(world.log->HasError("no box of level 41"));
    EXPECT_TRUE(DataManager::boxLevel.empty());
    EXPECT_EQ(StoredQueue(world), "");
    ASSERT_TRUE(BoxOn(world, 1));
    EXPECT_EQ(world.RecordOnDisk(1).BuildLv, 5);
    // The bad entries take up no block: level 5 lands on block 1, the first free one, and block 2
    // stays empty.
    EXPECT_EQ(BoxOn(world, 2), nullptr);
}

}  // namespace
