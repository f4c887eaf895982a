#pragma once

#include <array>

/// The free-upgrade roll of a coin purchase in the shop. Both tables are indexed by how many
/// levels the bought unit lies above the highest level that can be bought with coins.
class FreeUp {
public:
    /// Levels gained by the upgrade.
    static constexpr std::array<int, 6> upLvArray{1, 2, 2, 2, 3, 4};
    /// Chance of the upgrade.
    static constexpr std::array<double, 6> rateArray{0.15, 0.15, 0.30, 0.30, 0.5, 0.5};
    /// The highest unit level there is; an upgrade never goes past it.
    static constexpr int MaxBuildLv = 40;

    /// Levels gained by a purchase of buildLv with payType (0 coins), 0 for none. Only coin
    /// purchases roll; an upgrade that would pass the top level is capped at the top level.
    static int GetFreeUpLv(int buildLv, int payType);
};
