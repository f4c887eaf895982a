#pragma once

#include <string>

#include "core/IModel.h"

/// Purchase counters of one unit level.
class ModelBuild : public IModel {
public:
    int BuildLv = 0;
    /// The unit level as text (column BuildID of the unit table).
    std::string BuildId;
    /// Purchases of this level paid with coins; drives the price growth.
    int BuyNum = 0;
    /// Purchases of this level by any means.
    int HistoryHaveNum = 0;

    bool operator==(const ModelBuild&) const = default;
};
