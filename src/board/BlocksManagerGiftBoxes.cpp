// Gift boxes onto the board: the pending boxes of the queue and the air drops.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Box.h"
#include "board/Build.h"
#include "core/ManagerBlock.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"
#include "ui/CanvasManager.h"
#include "ui/NoticeLine.h"

namespace {

/// Reward boxes come down a little larger than air drops, which float in on a parachute.
const engine::Vector3 PendingBoxScale{0.8f, 0.8f, 1.8f};
const engine::Vector3 BoxEuler{-90, 0, 0};

}  // namespace

Block* BlocksManager::BlockUnder(engine::Vector3 world) const {
    for (int i = 0; i < int(Blocks.size()); ++i) {
        Block* block = BlockAt(i);
        if (!block) {
            continue;
        }
        const engine::Vector3 at = block->gameObject().transform().position();
        if (std::abs(world.x - at.x) < spaceX && std::abs(world.z - at.z) < spaceZ) {
            return block;
        }
    }
    return nullptr;
}

Block* BlocksManager::FirstFreeBlockForDrop() {
    std::vector<const Block*> kept;
    for (int i = 0; i < int(Blocks.size()); ++i) {
        Block* block = BlockAt(i);
        Build* unit = block ? block->gameObject().GetComponentInChildren<Build>() : nullptr;
        if (unit && unit->isOnMove && !unit->gameObject().IsDestroyQueued()) {
            if (Block* under = BlockUnder(unit->gameObject().transform().position())) {
                kept.push_back(under);
            }
        }
    }
    if (CanvasManager* canvas = canvasManager()) {
        if (NoticeLine* notice = canvas->noticeLine()) {
            if (std::optional<int> sold = notice->undoBlock()) {
                kept.push_back(BlockAt(*sold));
            }
        }
    }
    for (int i = 0; i < int(Blocks.size()); ++i) {
        Block* block = BlockAt(i);
        if (block && block->IsFree() && std::find(kept.begin(), kept.end(), block) == kept.end()) {
            return block;
        }
    }
    return nullptr;
}

void BlocksManager::CreateGiftBox(int level, std::string_view type) {
    const bool pending = type == "box";
    if (level < 1 || level > Build::maxLevel) {
        // Only levels 1 to 40 belong in a box; anything else came from damaged data.
        platform::Services::Log().Error("CreateGiftBox: no box of level " + std::to_string(level));
        if (pending && !DataManager::boxLevel.empty()) {
            DataManager::boxLevel.erase(DataManager::boxLevel.begin());
            DataManager::SetBoxList();
        }
        return;
    }
    Block* block = FirstFreeBlockForDrop();
    if (!block) {
        return;
    }
    // The block's record and the shortened pending list are saved as one: a kill in between
    // would otherwise drop the same reward box again at the next start.
    SaveAction action;
    engine::GameObject& object =
        scene().Instantiate("Prefabs/" + std::string(type), &block->gameObject());
    object.transform().SetLocalScale(pending ? PendingBoxScale : BOXCALE);
    object.transform().SetLocalPosition({0, Box::DropHeight, 0});
    object.transform().SetLocalEulerAngles(BoxEuler);

    ModelBlock record;
    record.BlockId = block->BlockId;
    record.BuildId = "1";
    record.BuildLv = level;
    record.BuildState = 0;
    block->info = record;
    if (Box* box = object.GetComponent<Box>()) {
        box->info = record;
        box->type = std::string(type);
    }
    ManagerBlock::SetBlockXmlData(record);

    if (pending && !DataManager::boxLevel.empty()) {
        DataManager::boxLevel.erase(DataManager::boxLevel.begin());
        DataManager::SetBoxList();
    }
}
