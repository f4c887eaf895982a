// Gift boxes onto the board: the pending boxes of the queue and the air drops.
#include <string>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Box.h"
#include "board/Build.h"
#include "core/ManagerBlock.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"

namespace {

/// Reward boxes come down a little larger than air drops, which float in on a parachute.
const engine::Vector3 PendingBoxScale{0.8f, 0.8f, 1.8f};
const engine::Vector3 BoxEuler{-90, 0, 0};

}  // namespace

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
    Block* block = FirstFreeBlock();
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
