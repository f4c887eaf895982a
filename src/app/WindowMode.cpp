#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <string_view>
#include <iostream>
#include <memory>
#include <vector>

#include "app/AppOptions.h"
#include "app/CommonServices.h"
#include "app/PictureWarmUp.h"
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
#include "platform/services/IGameServices.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/ITextShaper.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "scene/MainScene.h"
#include "scene/content/ContentLibrary.h"

namespace {

using platform::AppEvent;
using platform::Services;

/// What the window shows: the game.
void BuildScene(engine::Scene& scene) { BuildMainScene(scene); }

platform::SdlAudio& InstallDesktopServices() {
    platform::ISettingsStore& store = Services::Get<platform::ISettingsStore>();
    Services::Set<platform::IMainThreadQueue>(std::make_unique<platform::MainThreadQueue>());
    Services::Set<platform::IClock>(std::make_unique<platform::SystemClock>());
    Services::Set<platform::IGameServices>(std::make_unique<platform::DesktopGameServices>(store));
    Services::Set<platform::IStoreReview>(std::make_unique<platform::DesktopStoreReview>(store));
    Services::Set<platform::IUrlOpener>(std::make_unique<platform::UrlOpener>());
    auto audio = std::make_unique<platform::SdlAudio>();
    // The sounds are made on another thread while the window opens; the music starts when they
    // are there.
    audio->RegisterWhenReady(std::async(std::launch::async, [] {
        std::vector<platform::SdlAudio::NamedSound> sounds;
        for (content::GeneratedSound& sound : content::GenerateSounds()) {
            sounds.push_back({std::move(sound.name), std::move(sound.sound)});
        }
        return sounds;
    }));
    return Services::Set<platform::IAudio>(std::move(audio));
}

bool AskToQuit(SDL_Window* window) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Keep playing"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Quit"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = window;
    data.title = "Lapdogs";
    data.message = "Quit Lapdogs?";
    data.numbuttons = int(SDL_arraysize(buttons));
    data.buttons = buttons;
    int chosen = -1;
    // Where no dialog can be shown, Escape with nothing left to close simply quits.
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        return true;
    }
    return chosen == 1;
}

}  // namespace

int RunWindow(const AppOptions& options) {
    InstallCoreServices(options);
    const bool screenshot = !options.screenshot.empty();

    platform::SdlApp::Options windowOptions;
    if (screenshot) {
        // A screenshot is the reference canvas itself, drawn as fast as it can be.
        windowOptions.width = platform::ReferenceWidth;
        windowOptions.height = platform::ReferenceHeight;
        windowOptions.vsync = false;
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
    platform::SdlAudio& audio = InstallDesktopServices();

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
        // Declared after the scene, so its workers stop before the pictures' scene goes.
        PictureWarmUp warmUp(scene.resources().Images(), PictureWarmUp::DefaultWorkers());
        SDL_Window* window = app->Window();
        platform::SceneInput pump(scene, [window] { return AskToQuit(window); });
        std::vector<AppEvent> events;

        if (screenshot) {
            for (int frame = 1; frame <= options.frames; ++frame) {
                app->PollEvents(events);
                audio.TakeReadySounds();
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
                audio.TakeReadySounds();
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
