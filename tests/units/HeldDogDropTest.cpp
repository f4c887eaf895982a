// A gift box never takes the block a carried dog is about to be set down on.
#include <gtest/gtest.h>

#include "game/DataManager.h"
#include "scene/script/BoardPointer.h"
#include "units/BoardWorld.h"

namespace {

using units_support::BoardWorld;

TEST(HeldDogDrop, APendingBoxSkipsTheBlockUnderTheCarriedDogAndTheDogLandsThere) {
    BoardWorld world;
    world.SeedBlocks({{3}, {0}, {0}, {0}, {0}, {0}});
    world.Start();
    const auto press = board_pointer::UnitScreenPoint(*world.scene, 0);
    ASSERT_TRUE(press);
    const engine::Vector3 origin = world.UnitOn(0)->transform().position();
    const auto target = board_pointer::TargetPoint(*world.scene, "1");
    ASSERT_TRUE(target);
    const auto drop = board_pointer::DropScreenPoint(*world.scene, origin, *press, *target);
    ASSERT_TRUE(drop);

    world.driver->Press(*press);
    for (int i = 1; i <= 6; ++i) {
        world.driver->MoveTo(*press + (*drop - *press) * (float(i) / 6));
    }
    // A reward box arrives while the dog hangs over block 1, the first free block.
    DataManager::boxLevel = {2};
    world.driver->Frames(2);
    EXPECT_TRUE(DataManager::boxLevel.empty());
    EXPECT_EQ(world.RecordOnDisk(1).BuildLv, 0);
    EXPECT_EQ(world.RecordOnDisk(2).BuildLv, 2);

    world.driver->Release(*drop);
    world.driver->Frames(3);
    EXPECT_EQ(world.LevelOn(1), 3);
    EXPECT_EQ(world.UnitOn(0), nullptr);
}

}  // namespace
