#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trail.h"
#include "platform/services/Services.h"
#include "scene/DemoScene.h"
#include "scene/content/ContentLibrary.h"

namespace {

/// Moves a runner round a loop so its trail is full, as a running unit's would be.
class LoopRunner : public engine::Component {
public:
    float phase = 0;
    void Update(float dt) override {
        phase += dt / 8;
        const float a = phase * 6.2831853f;
        transform().SetPosition({36 * std::cos(a), 3, 27 * std::sin(a)});
    }
};

/// The board the benchmark draws: the demo's board and HUD with its window closed, every one
/// of the 15 blocks holding a dog, and 17 runners with trails.
void BuildFullBoard(engine::Scene& scene) {
    scene::BuildDemoScene(scene);
    scene.Find("WindowCanvas")->SetActive(false);
    scene.Find("World/Blocks/Block8/GiftBox")->SetActive(false);
    for (const char* block : {"World/Blocks/Block4", "World/Blocks/Block8"}) {
        engine::GameObject* b = scene.Find(block);
        engine::GameObject& dog = scene.CreateObject("Unit", b);
        dog.transform().SetPosition(b->transform().position() + engine::Vector3{0, 3, 0});
        auto& r = dog.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(content::DogSpritePath(8));
        r.size = {11, 11};
        r.sortingOrder = 2;
    }
    engine::GameObject* runners = scene.Find("World/Runners");
    for (int i = 4; i < 17; ++i) {
        engine::GameObject& runner = scene.CreateObject("Runner" + std::to_string(i), runners);
        auto& r = runner.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(content::DogSpritePath(1 + i));
        r.size = {8, 8};
        r.sortingOrder = 3;
        runner.AddComponent<LoopRunner>().phase = float(i) / 17;
        auto& trail = runner.AddComponent<engine::Trail>();
        trail.width = 3;
        trail.minVertexDistance = 0.4f;
        const engine::Trail::ColorKey colours[] = {{{1, 0.8f, 0.3f, 1}, 0}, {{1, 1, 1, 1}, 1}};
        const engine::Trail::AlphaKey alphas[] = {{0.9f, 0}, {0, 1}};
        trail.SetGradient(colours, 2, alphas, 2);
    }
}

void BM_DrawFullBoardSoftware(benchmark::State& state) {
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
        engine::Scene scene;
        BuildFullBoard(scene);
        for (int i = 0; i < 60; ++i) {
            scene.Step(1 / 60.0f);
        }
        platform::SdlRenderer renderer(app->Renderer(), &shaper);
        renderer.Draw(scene);  // warm: textures and texts made once
        SDL_RenderFlush(app->Renderer());
        for (auto _ : state) {
            renderer.Draw(scene);
            SDL_RenderFlush(app->Renderer());
        }
        state.counters["sprites"] = renderer.LastStats().sprites;
        state.counters["trails"] = renderer.LastStats().trails;
        state.counters["uiItems"] = renderer.LastStats().uiItems;
    }
    platform::Services::Reset();
}
BENCHMARK(BM_DrawFullBoardSoftware)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
