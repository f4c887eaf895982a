// A frame visits only what asked to be visited: whatever the game looks up by type or tag in
// a frame comes from the scene's lists, never from a walk over every object. A search that
// looked at every component again would show here as a frame that visits a large part of the
// scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "game/PlaneGameManager.h"
#include "support/MainSceneWorld.h"
#include "support/ReachableBoard.h"

using testing_support::MainSceneWorld;

namespace {

struct BusyCase {
    const char* name;
    std::function<void(MainSceneWorld&)> seed;
};

void PrintTo(const BusyCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameSearch : public ::testing::TestWithParam<BusyCase> {};

TEST_P(FrameSearch, NoFrameVisitsMoreThanAHandfulOfObjects) {
    MainSceneWorld world;
    GetParam().seed(world);
    // Settled: the runners have started and found their way onto the track.
    world.Start(120);
    // Past the minute after which the hint hand shows, with laps paid all along.
    std::uint64_t most = 0;
    for (int frame = 0; frame < 75 * 60; ++frame) {
        const std::uint64_t before = world.scene->SearchVisits();
        world.driver->Frames(1);
        most = std::max(most, world.scene->SearchVisits() - before);
    }
    EXPECT_LE(most, 16u) << "of " << world.scene->ComponentCount() << " components";
}

const BusyCase Cases[] = {
    {"FullBoard", [](MainSceneWorld&) { testing_support::SeedFullBoard(false); }},
    {"FullBoardSpeedBoost", [](MainSceneWorld&) { testing_support::SeedFullBoard(true); }},
    {"HalfBoard", [](MainSceneWorld&) { testing_support::SeedReachableBoard(7, false); }},
    {"Tutorial", [](MainSceneWorld& world) { world.store->SetInt("NewPlayer", 0); }},
};

INSTANTIATE_TEST_SUITE_P(BusyBoards, FrameSearch, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
