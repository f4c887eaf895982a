/*
 * Lays out the board's blocks, fills them with units and sells new units onto them. InitBlcoks
 * feeds stored records one by one into CreateBlock, which runs NewBlock to shift the older blocks,
 * place the new one and pass its record to CreateBuilding. A purchase enters through
 * CreatBuildingByCoin and ends in the other CreateBuilding overload, which writes a fresh record.
 * A block's index in Blocks doubles as its id, so blocks are only appended here. What a block
 * holds is kept in the unit's info, the block's info and the stored record, and the three have to
 * agree.
 */
#include "board/BlocksManager.h"

#include <algorithm>
#include <string>

#include "board/Block.h"
#include "board/Build.h"
#include "core/ManagerBlock.h"
#include "core/ManagerBuild.h"
#include "core/ManagerTask.h"
#include "core/SaveAction.h"
#include "game/DailyTasks.h"
#include "game/DataManager.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/QuestItemView.h"

namespace {

/// Every block stands turned the same way.
const engine::Vector3 BlockEuler{18, 48, 18};
/// Every unit faces the same way on its block.
const engine::Vector3 UnitEuler{0, 90, 0};
/// Where a new unit is put on its block; it settles at (0, 2.5, 0) itself.
const engine::Vector3 UnitPlacement{0, 2, 0};

// Level 7 gives "Prefabs/BUILD/Build7". The unit's own level field comes from that template, not
// from the record.
std::string UnitTemplate(int level) {
    return "Prefabs/BUILD/Build" + std::to_string(level);
}

void SetX(engine::GameObject& block, float x) {
    engine::Vector3 p = block.transform().localPosition();
    p.x = x;
    block.transform().SetLocalPosition(p);
}

}  // namespace

// An index outside the list, an entry whose object is gone and an object without a Block component
// all give nullptr, so callers need to test only the result.
Block* BlocksManager::BlockAt(int index) const {
    if (index < 0 || index >= int(Blocks.size())) {
        return nullptr;
    }
    engine::GameObject* block = Blocks[std::size_t(index)].Get();
    return block ? block->GetComponent<Block>() : nullptr;
}

// The lowest free index wins. Gift boxes go through FirstFreeBlockForDrop instead, which also
// passes over blocks that are about to be needed.
Block* BlocksManager::FirstFreeBlock() const {
    for (int i = 0; i < int(Blocks.size()); ++i) {
        if (Block* block = BlockAt(i); block && block->IsFree()) {
            return block;
        }
    }
    return nullptr;
}

void BlocksManager::InitBlcoks(const std::vector<ModelBlock>& blocksInfo) {
    isInit = true;
    // The order of the records decides the layout: the third one becomes block 2, because NewBlock
    // takes the id from the list's length.
    for (const ModelBlock& record : blocksInfo) {
        CreateBlock(record);
    }
    isInit = false;
}

void BlocksManager::CreateBlock(const std::optional<ModelBlock>& blockInfo) {
    // The count handed on already includes the block about to be made, so the older blocks are
    // laid out for the board's new size.
    int n = int(Blocks.size());
    NewBlock(n, n + 1, blockInfo);
    CoordinateCorrectionLast();
}

// With the default centre 11 and spacing 9, even indexes stand at x 2 and odd ones at x 20.
float BlocksManager::ColumnX(int index) const {
    return index % 2 == 0 ? centerX - spaceX : centerX + spaceX;
}

// Rows are spread evenly around centerZ. With four blocks there are two rows, at z -10 + 9 = -1
// and -10 - 9 = -19; a fifth block makes three rows, at 8, -10 and -28.
float BlocksManager::RowZ(int index, int numOfBlocks) const {
    // Five rows is the limit because blocks from index 10 on join existing rows in a middle
    // column.
    int rows = std::min((numOfBlocks + 1) / 2, 5);
    int row = index / 2;
    return centerZ + spaceZ * float(rows - 1 - 2 * row);
}

void BlocksManager::NewBlock(int index, int numOfBlocks,
                             const std::optional<ModelBlock>& blockInfo) {
    CoordinateCorrectionForAllBlock(index, numOfBlocks);
    // Growth beyond the cap is ignored without a message.
    if (index >= MaxBlocks) {
        return;
    }
    float x = 0, z = 0;
    if (index < 10) {
        x = ColumnX(index);
        z = RowZ(index, numOfBlocks);
    } else {
        // Blocks 10 to 14 open a middle column; the two blocks of their row move outwards.
        int k = index - 10;
        // Block 12 gives k = 2 and joins blocks 4 and 5: it takes their z and x 11, while they
        // move from x 2 and 20 out to -7 and 29.
        x = centerX;
        engine::GameObject* left = Blocks[std::size_t(2 * k)].Get();
        engine::GameObject* right = Blocks[std::size_t(2 * k + 1)].Get();
        z = left ? left->transform().localPosition().z : RowZ(2 * k, numOfBlocks);
        if (left) {
            SetX(*left, centerX - 2 * spaceX);
        }
        if (right) {
            SetX(*right, centerX + 2 * spaceX);
        }
    }

    engine::GameObject& object = scene().Instantiate("Prefabs/Block", &gameObject());
    object.transform().SetLocalScale(BLOCKSCALE);
    object.transform().SetLocalPosition({x, posY, z});
    object.transform().SetLocalEulerAngles(BlockEuler);

    ModelBlock record;
    if (blockInfo) {
        record = *blockInfo;
    } else {
        // Without a record the block is a new one, so its empty record is stored at once; a
        // restored record is not written back.
        record.BlockId = index;
        record.BuildId = "0";
        record.BuildLv = 0;
        record.BuildState = 0;
        ManagerBlock::SetBlockXmlData(record);
    }
    Block& block = *object.GetComponent<Block>();
    block.info = record;
    block.BlockId = index;
    Blocks.emplace_back(&object);
    // Has to come after block.info is set, since CreateBuilding replaces that info with an empty
    // record when the level is out of range.
    CreateBuilding(object, record);
}

void BlocksManager::CoordinateCorrectionForAllBlock(int index, int numOfBlocks) {
    // A new row has started: every row shifts by half a row pitch.
    if (index % 2 == 0 && index >= 2 && index <= 8) {
        for (int i = 0; i < index; ++i) {
            CoordinateCorrection(i, numOfBlocks);
        }
    }
}

void BlocksManager::CoordinateCorrection(int index, int numOfBlocks) {
    if (index < 0 || index >= int(Blocks.size())) {
        return;
    }
    if (engine::GameObject* block = Blocks[std::size_t(index)].Get()) {
        block->transform().SetLocalPosition({ColumnX(index), posY, RowZ(index, numOfBlocks)});
    }
}

void BlocksManager::CoordinateCorrectionLast() {
    int count = int(Blocks.size());
    // Three blocks keep the third in the left column. Past ten, an even count such as 12 would
    // drag block 10 out of the middle column.
    if (count < 4 || count > 10) {
        return;
    }
    if (count % 2 == 1) {
        if (auto* last = Blocks[std::size_t(count - 1)].Get()) {
            SetX(*last, centerX);
        }
    } else if (auto* beforeLast = Blocks[std::size_t(count - 2)].Get()) {
        // The block centred at the previous count goes back to the left column to make room for
        // its partner: block 4 is centred on a board of five and returns to x 2 when block 5
        // arrives.
        SetX(*beforeLast, centerX - spaceX);
    }
}

engine::GameObject& BlocksManager::PlaceUnit(engine::GameObject& block, int level) {
    engine::GameObject& unit = scene().Instantiate(UnitTemplate(level), &block);
    unit.transform().SetLocalScale(BUILDSCALE);
    unit.transform().SetLocalPosition(UnitPlacement);
    unit.transform().SetLocalEulerAngles(UnitEuler);
    return unit;
}

void BlocksManager::CreateBuilding(engine::GameObject& block, const ModelBlock& blockInfo) {
    // Empty records are the normal case and must leave before the range check, which would
    // otherwise log and rewrite every one with level 0.
    if (blockInfo.BuildId.empty() || blockInfo.BuildId == "0" || blockInfo.BuildLv == 0) {
        return;
    }
    if (blockInfo.BuildLv < 1 || blockInfo.BuildLv > Build::maxLevel) {
        // A record edited by hand or written by a broken build: there is no such dog, and
        // building it would stop every start. The block is emptied for good.
        platform::Services::Log().Error(
            "BlockInfoXML.xml: block " + std::to_string(blockInfo.BlockId) + " holds level " +
            std::to_string(blockInfo.BuildLv) + ", which no dog has; the block is left empty");
        ModelBlock empty;
        empty.BlockId = blockInfo.BlockId;
        empty.BuildId = "0";
        empty.BuildLv = 0;
        empty.BuildState = 0;
        ManagerBlock::SetBlockXmlData(empty);
        if (Block* owner = block.GetComponent<Block>()) {
            owner->info = empty;
        }
        return;
    }
    engine::GameObject& unitObject = PlaceUnit(block, blockInfo.BuildLv);
    Build& unit = *unitObject.GetComponent<Build>();
    unit.info = blockInfo;
    // Copied into the unit because Build::Start runs a frame later, when InitBlcoks has already
    // cleared the board's flag.
    unit.isInit = isInit;
    block.GetComponent<Block>()->info = blockInfo;
    // A unit stored as working gets its level data and its runner at once.
    if (blockInfo.BuildState == 1) {
        // Start will load this data again, but the runner is sent before Start has run. isInit
        // must be set by now, or the arrival effect would play.
        unit.InitBuildingData();
        unit.CreateRoleOnCycle(nullptr, 1);
    }
}

// BuildId "1" marks the block as occupied; "0" or an empty id reads as an empty block at the next
// start.
void BlocksManager::CreateBuilding(engine::GameObject& block, int index, int level) {
    engine::GameObject& unitObject = PlaceUnit(block, level);
    ModelBlock record;
    record.BlockId = index;
    record.BuildId = "1";
    record.BuildLv = level;
    record.BuildState = 0;
    Build& unit = *unitObject.GetComponent<Build>();
    unit.info = record;
    unit.isInit = false;
    block.GetComponent<Block>()->info = record;
    ManagerBlock::SetBlockXmlData(record);
}

int BlocksManager::CreatBuildingByCoin(BigNumber showPrice, ModelBuild& buildModel, int buildLv,
                                       int payType) {
    // The price paid, the shop's counts, the quests and the new unit's block are saved as one.
    SaveAction action;
    CanvasManager* canvas = canvasManager();
    // The block is looked for before any payment, so a full board costs the player nothing.
    Block* target = FirstFreeBlock();
    if (!target) {
        if (canvas) {
            canvas->ShowWarning("WarningNoMoreBlock");
        }
        return 0;
    }

    // Only a coin purchase sets this to 1. A 0 covers refusals as well as successful diamond and
    // free purchases, so it can't be read as failure.
    int result = 0;
    switch (payType) {
        case 0:
            if (!DataManager::coins.IsBiggerThan(showPrice)) {
                if (canvas) {
                    canvas->ShowWarning("NoMoreCoin");
                }
                if (SoundManager* sound = soundManager()) {
                    sound->SoundUIClick();
                }
                return 0;
            }
            if (canvas) {
                canvas->UpdateCoin("-", showPrice);
            }
            if (SoundManager* sound = soundManager()) {
                sound->SoundPayCash();
            }
            result = 1;
            break;
        case 1:
            if (!DataManager::diamond.IsBiggerThan(showPrice)) {
                if (SoundManager* sound = soundManager()) {
                    sound->SoundUIClick();
                }
                if (engine::GameObject* store = canvas ? canvas->diamondStore.Get() : nullptr) {
                    store->SetActive(true);
                }
                return 0;
            }
            if (canvas) {
                canvas->UpdateDiamond("-", showPrice);
            }
            if (SoundManager* sound = soundManager()) {
                sound->SoundPayCash();
            }
            break;
        case 2:
            break;
        default:
            return 0;
    }

    buildModel.HistoryHaveNum += 1;

    if (DataManager::getMaxBuildLv > 7) {
        for (const auto& task : DataManager::taskInfoList) {
            if (!task || task->IsGet != 0 || task->NeedBuildLv != buildModel.BuildLv) {
                continue;
            }
            // The counter is not capped at the goal: with a goal of 3, the third unit brings it to
            // 3 and triggers the marker check, and a fourth makes it 4 unless IsGet has been set.
            task->CurAchieveNum += 1;
            ManagerTask::SetTaskXmlData(*task);
            if (task->CurAchieveNum >= task->NeedAchieveNum && QuestItemView::AnyClaimable()) {
                DailyTasks::ShowMarkers(canvas, true);
            }
        }
    }

    // BuyNum counts coin purchases only, while HistoryHaveNum above grows for diamond and free
    // units too.
    if (payType == 0) {
        buildModel.BuyNum += 1;
        if (canvas) {
            canvas->InitShowBuild();
        }
    }
    ManagerBuild::SetBuildXmlData(buildModel);

    CreateBuilding(target->gameObject(), target->BlockId, buildLv);
    return result;
}

void BlocksManager::ShowExpEffect() {
    engine::GameObject* effect = expEffect.Get();
    if (!effect) {
        return;
    }
    effect->SetActive(true);
    StartSequence(ExpEffectSequence());
}

engine::Sequence BlocksManager::ExpEffectSequence() {
    if (engine::GameObject* effect = expEffect.Get()) {
        // The merge hung the effect on its target block; from here on it belongs to the board
        // again.
        effect->transform().SetParent(&transform(), true);
    }
    co_await engine::Wait(1);
    // The handle is asked again because the effect may have been destroyed during the wait.
    if (engine::GameObject* effect = expEffect.Get()) {
        effect->SetActive(false);
    }
}
