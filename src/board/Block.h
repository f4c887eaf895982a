#pragma once

#include "core/ModelBlock.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"

class Build;

/// One block of the board: its record and the highlight frame shown for merge hints.
class Block : public NorvaneHelper {
public:
    /// The block's record.
    ModelBlock info;
    /// The block's index in BlocksManager::Blocks.
    int BlockId = 0;
    /// Highlight frame, shown while a unit of the same level is held.
    engine::Handle<engine::GameObject> lightFrame;
    /// The floor; its sprite shows whether the unit on it is idle or running.
    engine::Handle<engine::GameObject> ground;

    void Light();
    void Dim();
    /// Nothing stands on the block: it has only its own children.
    bool IsFree() const;

    /// A press on the tile is a press on the unit standing on it: the dog's picture is smaller
    /// than its tile, and the player aims at either. The block itself does nothing.
    void OnPointerDown() override;
    /// The release of that press goes to the same unit, wherever it has been carried.
    void OnPointerUp() override;

private:
    engine::Handle<Build> pressed_;
};
