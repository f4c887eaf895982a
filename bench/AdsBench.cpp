#include <benchmark/benchmark.h>

#include "ads/CommonAdWindowView.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"

namespace {

// One frame of the main scene with the balloon's page open over it and the loading pause of a
// rewarded request running (no video ready): what the ad flow adds to a frame.
void BM_MainSceneFrameAdPageAndLoading(benchmark::State& state) {
    testing_support::MainSceneWorld world;
    world.Start();
    world.ads->ready = false;
    engine::GameObject* page = world.scene->Find("Canvas")->FindChild("CommonAdWindow");
    page->SetActive(true);
    page->GetComponent<CommonAdWindowView>()->SetData(CommonAdWindowView::IncomeBoost);
    auto& hud = world.Find<CanvasManager>();
    world.driver->Frames(60);
    for (auto _ : state) {
        if (!hud.isAdLoading) {
            hud.ShowRewardAd();
        }
        world.scene->Step(1.0f / 60.0f);
    }
}

// The same new player's frame without the page or the pause, to compare with.
void BM_MainSceneFrameNewPlayer(benchmark::State& state) {
    testing_support::MainSceneWorld world;
    world.Start();
    world.driver->Frames(60);
    for (auto _ : state) {
        world.scene->Step(1.0f / 60.0f);
    }
}

}  // namespace

BENCHMARK(BM_MainSceneFrameNewPlayer)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MainSceneFrameAdPageAndLoading)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
