#include <benchmark/benchmark.h>

#include "game/DataManager.h"
#include "support/MainSceneWorld.h"

namespace {

/// One frame of the main scene while a reward window is open (its per-frame refresh: the
/// speed-up window's bar and clock, the exchange's button and coin line), coins arriving.
void FrameWithWindow(benchmark::State& state, const char* openButton) {
    testing_support::MainSceneWorld world;
    world.store->SetInt("GetMaxBuildLv", 12);
    world.store->SetFloat("SpeedBuffTime", 1e9f);
    world.Start(2);
    world.driver->TapButton(openButton);
    world.driver->Frames(10);
    for (auto _ : state) {
        DataManager::coins.Add(BigNumber(7, 1));
        world.scene->Step(1.0f / 60.0f);
    }
}

}  // namespace

static void BM_FrameWithSpeedUpWindow(benchmark::State& state) {
    FrameWithWindow(state, "Canvas/SpeedBtn");
}
BENCHMARK(BM_FrameWithSpeedUpWindow)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_FrameWithExchange(benchmark::State& state) {
    FrameWithWindow(state, "Canvas/TopBar/PathCoinPanel");
}
BENCHMARK(BM_FrameWithExchange)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
