#pragma once

#include "core/IModel.h"

/// One level of a buff item.
class ModelBuff : public IModel {
public:
    int BuffId = 0;
    /// Level of the item within its type.
    int BuffLv = 0;
    /// Stored as 2 (locked); derived at load as 1 (owned) or 0 (the next level, on sale).
    int BuffState = 0;
    /// 1 income buff, 2 price-discount buff.
    int BuffType = 0;

    bool operator==(const ModelBuff&) const = default;
};
