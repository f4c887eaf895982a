/*
 * Starts the main scene over saved block records and checks what a returning player gets.
 * SeedBoard writes the records through the game's managers, which need the services that a
 * MainSceneWorld registers, so the world must exist first. One test starts twice over the same
 * folder and compares the record file and the rebuilt board; the other runs a headless scene and
 * checks that its pictures keep sizes but are never drawn.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Role.h"
#include "core/ManagerBlock.h"
#include "game/ManagerUserInfo.h"
#include "support/MainSceneWorld.h"

namespace {

using testing_support::MainSceneWorld;

/// Six blocks of a returning player: levels 1 to 6, the first four of them running.
void SeedBoard() {
    ManagerBlock::LoadBlockInfoXml();
    for (int i = 0; i < 6; ++i) {
        ModelBlock record;
        record.BlockId = i;
        record.BuildId = "1";
        record.BuildLv = i + 1;
        // State 1 is a running dog and 0 one at rest: block 3 gets level 4 and runs, block 4 gets
        // level 5 and stays.
        record.BuildState = i < 4 ? 1 : 0;
        ManagerBlock::SetBlockXmlData(record);
    }
    ManagerBlock::Reset();
    ManagerUserInfo::SetDataByKey("Level", 20);
    ManagerUserInfo::SetDataByKey("GetMaxBuildLv", 6);
}

/// The record file's identity: a write replaces the file, so a new inode or time means one.
struct FileStamp {
    ino_t inode = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A failed stat is recorded as a test failure and gives a stamp of zeros, since info starts
// zeroed.
FileStamp Stamp(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Seconds are widened to 64 bits before the multiplication: 2 s and 5 ns become 2000000005.
    return {info.st_ino, std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Imitates a new process over the same data. The driver refers to the scene and goes first; static
// state is cleared, while the services, the settings store and the folder stay.
void Restart(MainSceneWorld& world) {
    world.driver.reset();
    world.scene.reset();
    testing_support::ResetGameState();
    PlaneGameManager::ResetStatics();
    world.Start();
}

}  // namespace

TEST(ReturningStart, RebuildsTheBoardAndItsRunnersWithoutRewritingARecord) {
    MainSceneWorld world;
    SeedBoard();
    world.Start();
    const std::string blocks = world.folder.File("BlockInfoXML.xml");
    const std::string before = testing_support::ReadFile(blocks);
    // Taken after the first start, so that writes made by seeding or by that start do not count.
    const FileStamp stamp = Stamp(blocks);

    Restart(world);
    // The stamp also catches a rewrite with identical bytes, which the content comparison below
    // would miss.
    EXPECT_EQ(Stamp(blocks), stamp) << "the block records were written again";
    EXPECT_EQ(testing_support::ReadFile(blocks), before);
    auto& board = world.Find<BlocksManager>();
    ASSERT_GE(board.Blocks.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(board.BlockAt(i)->info.BuildLv, i + 1);
        EXPECT_EQ(board.BlockAt(i)->info.BuildState, i < 4 ? 1 : 0);
    }
    std::vector<Role*> runners;
    world.scene->FindObjectsOfType(runners);
    EXPECT_EQ(runners.size(), 4u);
}

TEST(ReturningStart, AHeadlessSceneDrawsNoPicture) {
    // As in a fresh process: earlier tests of this one may have drawn the shared pictures.
    ResetMainSceneResources();
    MainSceneWorld world;
    SeedBoard();
    world.Start(120);
    const auto& pictures = world.scene->resources().Images();
    // Without this, an empty list would let the loop pass with nothing checked.
    ASSERT_GT(pictures.size(), 40u);
    for (const auto& picture : pictures) {
        EXPECT_FALSE(picture->IsDrawn());
        EXPECT_GT(picture->width(), 0);
        EXPECT_GT(picture->height(), 0);
    }
}
