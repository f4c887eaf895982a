#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/BigNumber.h"
#include "core/ModelBlock.h"
#include "core/ModelBuild.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

class Block;

/// The board: the ordered blocks, built from the block records at start, grown on level-up up
/// to fifteen, laid out on a grid that depends only on the number of blocks; places units.
class BlocksManager : public NorvaneHelper {
public:
    /// The board; a block's position in the list is its id.
    std::vector<engine::Handle<engine::GameObject>> Blocks;
    /// True while the board is built from records; units made meanwhile skip their arrival effect.
    bool isInit = true;
    float centerX = 11;
    float centerZ = -10;
    /// Half the column pitch and half the row pitch.
    float spaceX = 9;
    float spaceZ = 9;
    /// Local y of every block.
    float posY = 1.8f;
    static inline const engine::Vector3 BLOCKSCALE{1.8f, 0.8f, 1.8f};
    static inline const engine::Vector3 BUILDSCALE{1.7f, 3, 1.5f};
    static inline const engine::Vector3 BOXCALE{0.8f, 0.8f, 1.44f};
    /// The experience pop-up shown at a merge.
    engine::Handle<engine::GameObject> expEffect;
    /// Children of a block template that holds nothing.
    static inline int childCount = 4;
    /// The most blocks a board can have.
    static constexpr int MaxBlocks = 15;

    void InitBlcoks(const std::vector<ModelBlock>& blocksInfo);
    /// Adds one block at the end of the board (nothing at fifteen blocks).
    void CreateBlock(const std::optional<ModelBlock>& blockInfo);
    void NewBlock(int index, int numOfBlocks, const std::optional<ModelBlock>& blockInfo);
    void CoordinateCorrectionForAllBlock(int index, int numOfBlocks);
    /// Puts block `index` back on the two-column grid of a board of numOfBlocks.
    void CoordinateCorrection(int index, int numOfBlocks);
    /// Centres a lone last block on boards of 4 to 10 blocks.
    void CoordinateCorrectionLast();
    /// The unit stored in a record (nothing for an empty record).
    void CreateBuilding(engine::GameObject& block, const ModelBlock& blockInfo);
    /// A new idle unit of `level` on block `index`, with a new saved record.
    void CreateBuilding(engine::GameObject& block, int index, int level);
    /// Buys a unit onto the first free block. payType 0 coins, 1 diamonds, 2 free. Returns 1
    /// when coins were paid, else 0.
    int CreatBuildingByCoin(BigNumber showPrice, ModelBuild& buildModel, int buildLv, int payType);
    /// Places a gift box of `level` on the first free block: type "box" (a pending box, taken
    /// off the front of DataManager::boxLevel) or "box_normal" (an air drop). Nothing when the
    /// board is full. The block's record holds the unit inside at once. Defined with the boxes.
    void CreateGiftBox(int level, std::string_view type);
    /// Shows the experience effect where the merge put it, for one second.
    void ShowExpEffect();

    /// The block component at `index`, or nullptr.
    Block* BlockAt(int index) const;
    /// The first free block in board order, or nullptr when the board is full.
    Block* FirstFreeBlock() const;
    /// The first free block a gift box may drop on: not the one under a dog being carried (the
    /// player is about to set it down there), nor the block of a sale that can still be taken
    /// back. Defined with the boxes.
    Block* FirstFreeBlockForDrop();
    /// The block whose square lies under a world point (ground plane), or nullptr.
    Block* BlockUnder(engine::Vector3 world) const;

private:
    /// The unit template of a level under a block with the placement every unit gets.
    engine::GameObject& PlaceUnit(engine::GameObject& block, int level);
    engine::Sequence ExpEffectSequence();
    float ColumnX(int index) const;
    float RowZ(int index, int numOfBlocks) const;
};
