#pragma once

#include <string>

#include "core/IModel.h"

/// One cell of the board and what stands on it.
class ModelBlock : public IModel {
public:
    /// Index of the block on the board, 0 upwards.
    int BlockId = 0;
    /// "0" when the block is empty, "1" when a unit or a gift box stands on it.
    std::string BuildId;
    /// Level of the unit (or of the unit inside the gift box); 0 when empty.
    int BuildLv = 0;
    /// 1 while the unit's runner is on the track, 0 otherwise.
    int BuildState = 0;

    bool operator==(const ModelBlock&) const = default;
};
