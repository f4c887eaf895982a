#include <benchmark/benchmark.h>

#include "FullBoard.h"
#include "SettingsDatabase.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "scene/script/BoardPointer.h"
#include "support/MainSceneWorld.h"

namespace {

/// The desktop's settings database in the data folder instead of the in-memory store.
void UseSettingsDatabase(testing_support::MainSceneWorld& world) {
    platform::Services::Set<platform::ISettingsStore>(
        bench_support::GameSettingsDatabase(world.folder.File("settings.db")));
    world.store = nullptr;
}

/// The full board, started and settled: every unit set up, the runners spread along the
/// track, the arrival effects over. state.range(0): 1 with the speed boost running.
bool StartFullBoard(benchmark::State& state, testing_support::MainSceneWorld& world) {
    bench_support::SeedFullBoard(state.range(0) == 1);
    world.Start();
    world.driver->Frames(120);
    return bench_support::CheckBoard(state, *world.scene);
}

void StepFrames(benchmark::State& state, testing_support::MainSceneWorld& world) {
    for (auto _ : state) {
        world.scene->Step(1.0f / 60.0f);
    }
}

}  // namespace

// One frame of the main scene with the full board, settings in memory (the game logic alone).
static void BM_MainSceneFrame(benchmark::State& state) {
    testing_support::MainSceneWorld world;
    if (StartFullBoard(state, world)) {
        StepFrames(state, world);
    }
}
BENCHMARK(BM_MainSceneFrame)
    ->ArgName("boost")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same frame with the desktop's settings database behind its read cache, as the game
// runs: the HUD writes to it every frame, the speed boost reads the music switch.
static void BM_MainSceneFrameSqlite(benchmark::State& state) {
    testing_support::MainSceneWorld world;
    UseSettingsDatabase(world);
    if (StartFullBoard(state, world)) {
        StepFrames(state, world);
    }
}
BENCHMARK(BM_MainSceneFrameSqlite)
    ->ArgName("boost")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Where a press reaches the dog on a block of the full board, as the headless script and the
// simulated players find it before every drag and tap: spots of the dog's picture are tried
// from its centre outwards against one picture of the screen.
static void BM_UnitScreenPoint(benchmark::State& state) {
    testing_support::MainSceneWorld world;
    if (!StartFullBoard(state, world)) {
        return;
    }
    int block = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board_pointer::UnitScreenPoint(*world.scene, block));
        block = (block + 1) % bench_support::FullBoardUnits;
    }
}
BENCHMARK(BM_UnitScreenPoint)->Arg(0)->Unit(benchmark::kMicrosecond);

// Start-up of a returning player, as a fresh process would do it: the main scene built and its
// start-up run (settings database, every table and text parsed, the four record files read and
// decrypted, the full board rebuilt with its ten runners), up to the first frame. The
// sprites' pixels are not drawn: only a window draws them, when it first shows them.
static void BM_MainSceneStartUp(benchmark::State& state) {
    testing_support::MainSceneWorld world;
    UseSettingsDatabase(world);
    bench_support::SeedFullBoard(false);
    world.Start();
    for (auto _ : state) {
        world.driver.reset();
        world.scene.reset();
        testing_support::ResetGameState();
        PlaneGameManager::ResetStatics();
        world.Start();
    }
}
BENCHMARK(BM_MainSceneStartUp)->Unit(benchmark::kMillisecond);
