#pragma once

// The boards the frame benchmarks measure are boards a player can reach: a returning player at
// level 43 (fifteen blocks, ten track places), some or all blocks holding a unit, the highest
// units running as far as the track has places. Each benchmark checks its board after the
// start-up and refuses to measure another.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Scene.h"
#include "support/ReachableBoard.h"

namespace bench_support {

inline constexpr int FullBoardUnits = testing_support::ReachableBlocks;

/// Every block full, the track at its capacity; with speedBoost the speed boost runs all along.
inline void SeedFullBoard(bool speedBoost) {
    testing_support::SeedFullBoard(speedBoost);
}

/// False (and the benchmark skipped with the reason) when the started board is not the one
/// seeded with `units` units; the runners are shown as a counter.
inline bool CheckBoard(benchmark::State& state, engine::Scene& scene, int units = FullBoardUnits) {
    const std::string problem = testing_support::BoardProblem(scene, units);
    if (!problem.empty()) {
        state.SkipWithError(("not a board a player can have: " + problem).c_str());
        return false;
    }
    std::vector<Role*> runners;
    scene.FindObjectsOfType(runners);
    state.counters["runners"] = double(runners.size());
    return true;
}

}  // namespace bench_support
