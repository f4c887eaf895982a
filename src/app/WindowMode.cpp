#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <iostream>
#include <memory>
#include <vector>

#include "app/AppOptions.h"
#include "app/CommonServices.h"
#include "platform/desktop/DaytimeSocket.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopStoreReview.h"
#include "platform/desktop/SceneInput.h"
#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/services/IAudio.h"
#include "platform/services/IClock.h"
#include "platform/desktop/JsonLinesAttribution.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/ITextShaper.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "scene/MainScene.h"
#include "scene/QuitBuilder.h"
#include "services/TrakkoMgr.h"
#include "scene/content/ContentLibrary.h"

namespace {

using platform::AppEvent;
using platform::Services;

/// What the window shows: the game.
void BuildScene(engine::Scene& scene) { BuildMainScene(scene); }

void InstallDesktopServices(const std::string& dataFolder) {
    platform::ISettingsStore& store = Services::Get<platform::ISettingsStore>();
    Services::Set<platform::IMainThreadQueue>(std::make_unique<platform::MainThreadQueue>());
    auto& clock = Services::Set<platform::IClock>(std::make_unique<platform::SystemClock>());
    Services::Set<platform::IAttribution>(std::make_unique<platform::JsonLinesAttribution>(
        dataFolder + "/attribution.jsonl", clock));
    Services::Set<platform::IGameServices>(
        std::make_unique<platform::DesktopGameServices>(store, clock));
    Services::Set<platform::IStoreReview>(std::make_unique<platform::DesktopStoreReview>(store));
    Services::Set<platform::IUrlOpener>(std::make_unique<platform::UrlOpener>());
    Services::Set<platform::IDaytimeSocket>(std::make_unique<platform::DaytimeSocket>());
    auto& audio = Services::Set<platform::IAudio>(std::make_unique<platform::SdlAudio>());
    for (content::GeneratedSound& sound : content::GenerateSounds()) {
        audio.RegisterSound(sound.name, std::move(sound.sound));
    }
}

}  // namespace

int RunWindow(const AppOptions& options) {
    const platform::DataFolder data = InstallCoreServices(options);
    const bool screenshot = !options.screenshot.empty();

    platform::SdlApp::Options windowOptions;
    if (screenshot) {
        // A screenshot is the reference canvas itself, drawn as fast as it can be.
        windowOptions.width = platform::ReferenceWidth;
        windowOptions.height = platform::ReferenceHeight;
        windowOptions.vsync = false;
    }
    if (!options.windowSize.empty()) {
        std::sscanf(options.windowSize.c_str(), "%dx%d", &windowOptions.width,
                    &windowOptions.height);
    }
    std::string error;
    std::unique_ptr<platform::SdlApp> app = platform::SdlApp::Create(windowOptions, error);
    if (!app) {
        std::cerr << "lapdogs: " << error << '\n';
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!screenshot && driver && std::string_view(driver) == "offscreen" &&
        !std::getenv("SDL_VIDEODRIVER")) {
        // Playing in a window nobody can see would only look like a hang.
        std::cerr << "lapdogs: no display to open the window on (set DISPLAY, or run under "
                     "xvfb-run); --screenshot and --headless work without one\n";
        return 1;
    }
    InstallDesktopServices(data.path());
    TrakkoMgr::Initialize();

    platform::SdlRenderer renderer(app->Renderer(), &Services::Get<platform::ITextShaper>());
    if (!renderer.Ok()) {
        std::cerr << "lapdogs: the fonts (DejaVu Sans) could not be opened; texts stay empty\n";
    }
    int outputWidth = 0, outputHeight = 0;
    app->OutputSize(outputWidth, outputHeight);
    platform::SdlRenderer::FitScreen(outputWidth, outputHeight);

    int exitCode = 0;
    {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Scene scene;
        BuildScene(scene);
        // Escape with no window left to close asks in the game itself; a scene without the
        // question simply quits.
        platform::SceneInput pump(scene,
                                  [&scene] { return !scene_parts::OpenQuitDialog(scene); });
        std::vector<AppEvent> events;

        if (screenshot) {
            for (int frame = 1; frame <= options.frames; ++frame) {
                app->PollEvents(events);
                scene.Step(1.0f / 60.0f);
                app->OutputSize(outputWidth, outputHeight);
                platform::SdlRenderer::FitScreen(outputWidth, outputHeight);
                renderer.Draw(scene);
                if (frame == options.frames) {
                    if (!app->SaveScreenshot(options.screenshot, error)) {
                        std::cerr << "lapdogs: cannot write " << options.screenshot << ": " << error
                                  << '\n';
                        exitCode = 1;
                    }
                }
                SDL_RenderPresent(app->Renderer());
            }
        } else {
            float dt = 1.0f / 60.0f;
            for (;;) {
                app->PollEvents(events);
                if (!pump.Handle(events)) {
                    break;
                }
                if (pump.paused()) {
                    // In the background the game stands still, as it would on a phone; the
                    // window only waits for the player to come back.
                    SDL_WaitEventTimeout(nullptr, 100);
                    app->EndFrame();
                    continue;
                }
                scene.Step(dt);
                app->OutputSize(outputWidth, outputHeight);
                platform::SdlRenderer::FitScreen(outputWidth, outputHeight);
                renderer.Draw(scene);
                dt = app->EndFrame();
            }
        }
    }
    Services::Reset();
    return exitCode;
}
