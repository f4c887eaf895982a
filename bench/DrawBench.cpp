#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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
/// state.range(0): 1 takes what stands still from the still layer and draws only where the
/// picture changed since the last frame (as the game does); 2 takes the still layer but draws
/// all the rest every frame; 0 draws every frame whole.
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
        renderer.SetStillLayer(state.range(0) != 0);
        renderer.SetRedrawChanges(state.range(0) == 1);
        state.SetLabel(state.range(0) == 1   ? "changes only"
                       : state.range(0) == 2 ? "still layer"
                                             : "drawn whole");
        auto frame = [&] {
            world.driver->Frames(1);
            renderer.Draw(*world.scene);
            SDL_RenderFlush(app->Renderer());
        };
        for (int i = 0; i < 12 * 60; ++i) {
            frame();
        }
        const std::int64_t drawsBefore = renderer.StillLayerDraws();
        std::int64_t frames = 0;
        double redrawn = 0, parts = 0;
        for (auto _ : state) {
            frame();
            ++frames;
            redrawn += double(renderer.LastStats().redrawnPixels);
            parts += renderer.LastStats().redrawnParts;
        }
        // How much of the picture a frame drew anew, and in how many rectangles.
        state.counters["redrawn%"] = frames > 0 ? redrawn * 100 / double(frames) / (720 * 1280) : 0;
        state.counters["parts"] = frames > 0 ? parts / double(frames) : 0;
        // How often the still layer had to be composed anew, per hundred frames.
        state.counters["layerDraws%"] =
            frames > 0 ? double(renderer.StillLayerDraws() - drawsBefore) * 100 / double(frames)
                       : 0;
        state.counters["sprites"] = renderer.LastStats().sprites;
        state.counters["trails"] = renderer.LastStats().trails;
        state.counters["uiItems"] = renderer.LastStats().uiItems;
        state.counters["fromStillLayer"] = renderer.LastStats().fromStillLayer;
        state.counters["scaledTextures"] = double(renderer.canvas().ScaledTextures());
    }
}
BENCHMARK(BM_DrawMainSceneSoftware)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// The floor a frame is measured against: one picture the size of the window copied over all
/// of it by the same software renderer, opaque (state.range(0) == 0) or blended (1), the way a
/// frame's backdrop or a full-screen layer is. A frame can hardly cost less than one of these.
void BM_FullScreenCopySoftware(benchmark::State& state) {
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
    SDL_Renderer* renderer = app->Renderer();
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 720, 1280);
    // An opaque picture: SDL's blender still weighs every pixel, but takes its quickest path,
    // so that the blended floor is the lowest a blended layer can cost.
    std::vector<std::uint32_t> pixels(720 * 1280);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xff000000u | (std::uint32_t(i * 2654435761u) >> 8);
    }
    SDL_UpdateTexture(picture, nullptr, pixels.data(), 720 * 4);
    const bool blended = state.range(0) != 0;
    SDL_SetTextureBlendMode(picture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyTexture(picture);
    state.SetLabel(blended ? "blended" : "opaque");
}
BENCHMARK(BM_FullScreenCopySoftware)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
