#pragma once

// Boards a player can reach, seeded through the installed services (record files and settings
// store) as the game would have left them: a returning player at level 43, whose level has
// fifteen blocks and a track of ten places (eight of the level's own and the two beyond).

#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Role.h"
#include "core/ManagerBlock.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/engine/Scene.h"

namespace testing_support {

inline constexpr int ReachableLevel = 43;
inline constexpr int ReachableBlocks = 15;
inline constexpr int ReachableTrackPlaces = 10;

/// `units` blocks (from the first) hold a unit, of levels 1, 2, 3, ... on blocks 0, 1, 2, ...;
/// the highest of them run, as many as the track has places. With speedBoost the speed boost
/// runs for longer than any measurement.
inline void SeedReachableBoard(int units, bool speedBoost) {
    ManagerBlock::LoadBlockInfoXml();
    const int running = units < ReachableTrackPlaces ? units : ReachableTrackPlaces;
    // The level has all its blocks, the empty ones too.
    for (int i = 0; i < ReachableBlocks; ++i) {
        ModelBlock record;
        record.BlockId = i;
        record.BuildId = i < units ? "1" : "0";
        record.BuildLv = i < units ? i + 1 : 0;
        record.BuildState = i < units && i >= units - running ? 1 : 0;
        ManagerBlock::SetBlockXmlData(record);
    }
    ManagerBlock::Reset();  // the start-up reads them back from disk
    ManagerUserInfo::SetDataByKey("Level", ReachableLevel);
    ManagerUserInfo::SetDataByKey("GetMaxBuildLv", units > 0 ? units : 1);
    if (speedBoost) {
        ManagerUserInfo::SetDataByKey("SpeedBuffTime", 1e9f);
    }
}

/// Every block full and the track at its capacity.
inline void SeedFullBoard(bool speedBoost) {
    SeedReachableBoard(ReachableBlocks, speedBoost);
}

/// What is wrong with the started board against the one seeded ("" when it is what a player
/// can have): the level's blocks and track places, the units on the blocks, the runners.
inline std::string BoardProblem(engine::Scene& scene, int units) {
    const int places = units < ReachableTrackPlaces ? units : ReachableTrackPlaces;
    std::vector<Role*> runners;
    scene.FindObjectsOfType(runners);
    const BlocksManager* board = scene.FindObjectOfType<BlocksManager>();
    if (!board) {
        return "no board";
    }
    int filled = 0;
    for (int i = 0; i < int(board->Blocks.size()); ++i) {
        const Block* block = board->BlockAt(i);
        filled += block && block->info.BuildId != "0" ? 1 : 0;
    }
    std::string problem;
    auto expect = [&problem](const char* what, int seen, int wanted) {
        if (seen != wanted) {
            problem += std::string(what) + " " + std::to_string(seen) + " instead of " +
                       std::to_string(wanted) + "; ";
        }
    };
    expect("blocks", int(board->Blocks.size()), ReachableBlocks);
    expect("track places", DataManager::roleMaxNum, ReachableTrackPlaces);
    expect("units", filled, units);
    expect("runners", int(runners.size()), places);
    expect("runners counted", DataManager::roleNum, places);
    return problem;
}

}  // namespace testing_support
