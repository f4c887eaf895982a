#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "FullBoard.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Time.h"
#include "support/MainSceneWorld.h"

namespace {

/// One frame of the main scene with the full board of seventeen runners, stepped and drawn
/// with SDL's software renderer into a 720 × 1280 window, as a phone without a GPU path would.
/// The runners go round the track while it is measured, so they are drawn at every size a lap
/// shows them at; the warm-up runs a few laps first, the way a player's first seconds would.
void BM_DrawMainSceneSoftware(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::SdlApp::Options options;
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    options.renderDriver = "software";
    std::string error;
    auto app = platform::SdlApp::Create(options, error);
    if (!app) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::FribidiTextShaper shaper;
    platform::SdlRenderer::FitScreen(720, 1280);
    engine::Time::Reset();
    {
        testing_support::MainSceneWorld world;
        bench_support::SeedFullBoard(true);
        world.Start();
        if (!bench_support::CheckBoard(state, *world.scene)) {
            return;
        }
        platform::SdlRenderer renderer(app->Renderer(), &shaper);
        auto frame = [&] {
            world.driver->Frames(1);
            renderer.Draw(*world.scene);
            SDL_RenderFlush(app->Renderer());
        };
        for (int i = 0; i < 12 * 60; ++i) {
            frame();
        }
        for (auto _ : state) {
            frame();
        }
        state.counters["sprites"] = renderer.LastStats().sprites;
        state.counters["trails"] = renderer.LastStats().trails;
        state.counters["uiItems"] = renderer.LastStats().uiItems;
        state.counters["scaledTextures"] = double(renderer.canvas().ScaledTextures());
    }
}
BENCHMARK(BM_DrawMainSceneSoftware)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
