#include <benchmark/benchmark.h>

#include "game/DataManager.h"
#include "support/MainSceneWorld.h"
#include "ui/DialView.h"

namespace {

/// The main scene with the lucky wheel open; with `spinning`, the wheel is kept turning (a new
/// diamond spin whenever one ends), else the ad-spin timer runs (one ad spin left, its refill
/// period started now), which reads the stored period start every frame.
void FrameWithWheel(benchmark::State& state, bool spinning) {
    testing_support::MainSceneWorld world;
    world.store->SetInt("GetMaxBuildLv", 12);
    world.store->SetInt("DialAdsCount", 1);
    world.store->SetString("DialAdsTime", "1767261600");
    world.Start(2);
    world.driver->TapButton("Canvas/Spin");
    world.driver->Frames(10);
    DialView* view = world.scene->FindObjectOfType<DialView>();
    DataManager::diamond = BigNumber(1, 5);
    for (auto _ : state) {
        if (spinning && view->isRotate) {
            view->BuyCallBack();
        }
        world.scene->Step(1.0f / 60.0f);
    }
}

}  // namespace

static void BM_FrameWithWheelTimer(benchmark::State& state) {
    FrameWithWheel(state, false);
}
BENCHMARK(BM_FrameWithWheelTimer)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_FrameWithWheelTurning(benchmark::State& state) {
    FrameWithWheel(state, true);
}
BENCHMARK(BM_FrameWithWheelTurning)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
