#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "board/Role.h"
#include "core/ManagerBlock.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/engine/Scene.h"
#include "platform/headless/FakeServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/headless/SeededRandom.h"
#include "platform/headless/VirtualClock.h"
#include "platform/services/Services.h"
#include "scene/MainScene.h"
#include "scene/script/BoardPointer.h"
#include "support/MainSceneWorld.h"
#include "support/RecordWorld.h"
#include "ui/CanvasManager.h"

namespace units_support {

/// A unit stored on a block: level and whether its runner was on the track.
struct Stored {
    int level = 0;
    int state = 0;
};

/// The real main scene over a fresh data folder, an in-memory settings store and a virtual
/// clock, driven frame by frame. Seed the records and settings, then Start().
class BoardWorld : public testing_support::MainSceneWorld {
public:
    /// assetsDir: the game data to play with (a test may pass a changed copy).
    explicit BoardWorld(const std::string& assetsDir = LAPDOGS_ASSETS_DIR)
        : MainSceneWorld(assetsDir) {}

    /// Writes the block records the board is built from: one block per entry.
    void SeedBlocks(const std::vector<Stored>& blocks) {
        ManagerBlock::LoadBlockInfoXml();
        for (int i = 0; i < int(blocks.size()); ++i) {
            ModelBlock record;
            record.BlockId = i;
            record.BuildLv = blocks[std::size_t(i)].level;
            record.BuildId = record.BuildLv > 0 ? "1" : "0";
            record.BuildState = blocks[std::size_t(i)].state;
            ManagerBlock::SetBlockXmlData(record);
        }
        ManagerBlock::Reset();
    }
    void SetInt(std::string_view key, int value) { ManagerUserInfo::SetDataByKey(key, value); }

    /// Builds the main scene and lets it settle (every unit set up).
    void Start() { MainSceneWorld::Start(3); }

    BlocksManager& board() { return *scene->FindObjectOfType<BlocksManager>(); }
    CanvasManager& hud() { return *scene->FindObjectOfType<CanvasManager>(); }
    PlaneGameManager& loop() { return *scene->FindObjectOfType<PlaneGameManager>(); }
    Build* UnitOn(int block) { return board_pointer::UnitOnBlock(*scene, block); }
    int LevelOn(int block) {
        Build* unit = UnitOn(block);
        return unit ? unit->level : 0;
    }
    /// The stored record of a block, read back from the record file on disk.
    ModelBlock RecordOnDisk(int block) {
        ManagerBlock::Reset();
        ManagerBlock::LoadBlockInfoXml();
        return ManagerBlock::GetBlockXmlDataById(block).value_or(ModelBlock());
    }
    std::vector<Role*> Runners() {
        std::vector<Role*> runners;
        scene->FindObjectsOfType(runners);
        return runners;
    }

    /// Presses the unit on block `from`, carries it to `to` (a block index, "start" or
    /// "trash") in a few frames and lets go; then lets the board settle.
    void Drag(int from, std::string_view to) {
        auto press = board_pointer::UnitScreenPoint(*scene, from);
        ASSERT_TRUE(press) << "no unit on block " << from;
        engine::Vector3 origin = UnitOn(from)->transform().position();
        auto target = board_pointer::TargetPoint(*scene, to);
        ASSERT_TRUE(target) << "no target " << to;
        auto drop = board_pointer::DropScreenPoint(*scene, origin, *press, *target);
        ASSERT_TRUE(drop);
        driver->Drag(*press, *drop, 6);
        driver->Frames(3);
    }
    void Press(int block) {
        auto at = board_pointer::UnitScreenPoint(*scene, block);
        ASSERT_TRUE(at) << "no unit on block " << block;
        driver->Press(*at);
    }
    void Release(int block) {
        auto at = board_pointer::UnitScreenPoint(*scene, block);
        driver->Release(at ? *at : engine::Vector2{360, 640});
    }
};

}  // namespace units_support
