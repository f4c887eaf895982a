#pragma once

#include <vector>

#include "core/ConfigRow.h"

/// The single holder of the player's state for the whole process.
class DataManager {
public:
    /// Big-number suffixes, row i for exponent i + 1 (table UnitInfo).
    static inline std::vector<ConfigRow> UnitConfigList;
};
