// Waiting in longer frames (as the simulator does) runs the same race as waiting frame by
// frame: the runners step in the same physics steps, so every lap falls in the same step and
// pays the same, and the game time, the physics steps and the clock end where they would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Role.h"
#include "game/DataManager.h"
#include "platform/engine/Time.h"
#include "support/MainSceneWorld.h"
#include "support/ReachableBoard.h"

using testing_support::MainSceneWorld;

namespace {

struct WaitCase {
    const char* name;
    int units;
    bool speedBoost;
};

/// Laps of every runner and the balance after the waits, as one line.
struct Race {
    std::vector<int> laps;
    double coins = 0;
    int coinUnits = 0;
    std::int64_t fixedSteps = 0;
    double gameTime = 0;
    std::int64_t utc = 0;
    std::string Text() const {
        std::string text = "laps";
        for (int n : laps) {
            text += " " + std::to_string(n);
        }
        return text + " coins " + std::to_string(coins) + "e" + std::to_string(coinUnits) +
               " steps " + std::to_string(fixedSteps) + " time " + std::to_string(gameTime) +
               " utc " + std::to_string(utc);
    }
};

/// The seeded board started and its runners' first second (their start-up pace) played frame
/// by frame, then a few minutes of waits of uneven lengths. A pace set in Update changes at the
/// end of a long frame: the end of the first second would move the restored runners by a few
/// physics steps.
Race RaceOf(const WaitCase& c, float waitFrameSeconds) {
    MainSceneWorld world;
    testing_support::SeedReachableBoard(c.units, c.speedBoost);
    world.Start();
    world.driver->WaitSeconds(1.5);
    world.driver->SetWaitFrames(waitFrameSeconds, 0);
    for (double wait : {0.35, 2.0, 59.9, 0.01, 120.0, 3.0}) {
        world.driver->WaitSeconds(wait);
    }
    Race race;
    std::vector<Role*> runners;
    world.scene->FindObjectsOfType(runners);
    for (Role* r : runners) {
        race.laps.push_back(r->laps());
    }
    race.coins = DataManager::coins.number;
    race.coinUnits = DataManager::coins.units;
    race.fixedSteps = engine::Time::fixedStepCount;
    race.gameTime = engine::Time::time;
    race.utc = world.clock->UtcSeconds();
    return race;
}

class WaitFrames : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitFrames, RunTheSameRaceAsEveryFrame) {
    const Race everyFrame = RaceOf(GetParam(), 0);
    const Race longFrames = RaceOf(GetParam(), 0.1f);
    ASSERT_FALSE(everyFrame.laps.empty());
    EXPECT_GT(everyFrame.laps.front(), 0);
    EXPECT_EQ(longFrames.Text(), everyFrame.Text());
}

const WaitCase WaitCases[] = {
    {"OneRunner", 1, false},
    {"FullBoard", testing_support::ReachableBlocks, false},
    {"FullBoardSpeedBoost", testing_support::ReachableBlocks, true},
};

INSTANTIATE_TEST_SUITE_P(Boards, WaitFrames, ::testing::ValuesIn(WaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
