#include <benchmark/benchmark.h>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "support/MainSceneWorld.h"

namespace {

/// The main scene with a full board: fifteen blocks, each with a unit of a different level.
void FillBoard(testing_support::MainSceneWorld& world) {
    auto& board = world.Find<BlocksManager>();
    while (board.Blocks.size() < 15) {
        board.CreateBlock(std::nullopt);
    }
    for (int i = 0; i < 15; ++i) {
        Block* block = board.BlockAt(i);
        if (block->IsFree()) {
            board.CreateBuilding(block->gameObject(), i, i + 1);
        }
    }
    world.driver->Frames(120);  // every unit set up, the arrival effects over
}

/// The desktop's settings database in the data folder instead of the in-memory store.
void UseSettingsDatabase(testing_support::MainSceneWorld& world) {
    platform::Services::Set<platform::ISettingsStore>(
        std::make_unique<platform::SqliteSettingsStore>(world.folder.File("settings.db")));
    world.store = nullptr;
}

void StepFrames(benchmark::State& state, testing_support::MainSceneWorld& world) {
    for (auto _ : state) {
        world.scene->Step(1.0f / 60.0f);
    }
}

}  // namespace

// One frame of the main scene with a full board, settings in memory (the game logic alone).
static void BM_MainSceneFrame(benchmark::State& state) {
    testing_support::MainSceneWorld world;
    world.store->SetFloat("SpeedBuffTime", 1e9f);
    world.Start();
    FillBoard(world);
    StepFrames(state, world);
}
BENCHMARK(BM_MainSceneFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same frame with the desktop's settings database, which the HUD writes every frame.
static void BM_MainSceneFrameSqlite(benchmark::State& state) {
    testing_support::MainSceneWorld world;
    UseSettingsDatabase(world);
    world.Start();
    FillBoard(world);
    StepFrames(state, world);
}
BENCHMARK(BM_MainSceneFrameSqlite)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Start-up of a returning player, as a fresh process would do it: the main scene built and its
// start-up run (settings database, every table and text parsed, the four record files read and
// decrypted, a full board of fifteen units rebuilt), up to the first frame. The generated
// sprites are drawn once per process and not counted here (BM_GenerateAllSprites times them).
static void BM_MainSceneStartUp(benchmark::State& state) {
    testing_support::MainSceneWorld world;
    UseSettingsDatabase(world);
    world.Start();
    FillBoard(world);
    for (auto _ : state) {
        world.driver.reset();
        world.scene.reset();
        testing_support::ResetGameState();
        PlaneGameManager::ResetStatics();
        world.Start();
    }
}
BENCHMARK(BM_MainSceneStartUp)->Unit(benchmark::kMillisecond);
