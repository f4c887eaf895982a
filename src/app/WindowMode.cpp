#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/AdStandIns.h"
#include "app/AppOptions.h"
#include "app/CommonServices.h"
#include "app/HostFrame.h"
#include "app/PictureWarmUp.h"
#include "app/WindowScene.h"
#include "core/ConfigFileMgr.h"
#include "platform/desktop/AdStandInOverlay.h"
#include "platform/desktop/CurlHttp.h"
#include "platform/desktop/DaytimeSocket.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopOfferwall.h"
#include "platform/desktop/DesktopPurchases.h"
#include "platform/desktop/DesktopStoreReview.h"
#include "platform/desktop/JsonLinesAttribution.h"
#include "platform/desktop/SceneInput.h"
#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlImageCodec.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/desktop/SdlSaveTransfer.h"
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/TarvoCPEReceiver.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/engine/Scene.h"
#include "platform/headless/FakeServices.h"
#include "platform/services/IAudio.h"
#include "platform/services/IClock.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/ISaveTransfer.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/ITextShaper.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "scene/MainScene.h"
#include "scene/build/QuitBuilder.h"
#include "scene/content/ContentLibrary.h"
#include "services/TrakkoMgr.h"

namespace {

using platform::AppEvent;
using platform::Services;

/// screenshot: the run only draws a few frames and quits, never asks the internet for the
/// time (the time check has nothing to protect there, and tests take screenshots) and plays
/// no sound. Returns the sound device, or nullptr for a screenshot.
platform::SdlAudio* InstallDesktopServices(const std::string& dataFolder, bool screenshot) {
    platform::ISettingsStore& store = Services::Get<platform::ISettingsStore>();
    auto& queue =
        Services::Set<platform::IMainThreadQueue>(std::make_unique<platform::MainThreadQueue>());
    Services::Set<platform::IHttp>(std::make_unique<platform::CurlHttp>(queue));
    Services::Set<platform::IImageCodec>(std::make_unique<platform::SdlImageCodec>());
    Services::Set<platform::IEngagementPlugin>(std::make_unique<platform::TarvoCPEReceiver>(store));
    auto& clock = Services::Set<platform::IClock>(std::make_unique<platform::SystemClock>());
    Services::Set<platform::IAttribution>(
        std::make_unique<platform::JsonLinesAttribution>(dataFolder + "/attribution.jsonl", clock));
    Services::Set<platform::IGameServices>(
        std::make_unique<platform::DesktopGameServices>(store, clock));
    Services::Set<platform::IStoreReview>(std::make_unique<platform::DesktopStoreReview>(store));
    Services::Set<platform::IUrlOpener>(std::make_unique<platform::UrlOpener>());
    Services::Set<platform::ISaveTransfer>(std::make_unique<platform::SdlSaveTransfer>());
    if (!screenshot) {
        Services::Set<platform::IDaytimeSocket>(std::make_unique<platform::DaytimeSocket>());
    }
    // The store's purchase sheet as a test dialog; a repeated start (the launcher's) is harmless.
    // The offer page speaks the player's language through the game's texts.
    auto offerwall = std::make_unique<platform::DesktopOfferwall>(store);
    offerwall->SetTexts([](std::string_view key) { return ConfigFileMgr::GetContentByKey(key); });
    Services::Set<platform::IOfferwall>(std::move(offerwall));
    Services::Set<platform::IPurchases>(std::make_unique<platform::DesktopPurchases>())
        .Initialize();
    if (screenshot) {
        // Nobody hears a screenshot: it plays silently, without a device (whose thread a run
        // of a few frames would wait for at its end) and without making the sounds.
        Services::Set<platform::IAudio>(std::make_unique<platform::FakeAudio>());
        return nullptr;
    }
    auto audio = std::make_unique<platform::SdlAudio>(platform::SdlAudio::OpenLater{});
    // The device is opened and the sounds are made on other threads while the window opens;
    // the music starts when both are there.
    audio->RegisterWhenReady(std::async(std::launch::async, [] {
        std::vector<platform::SdlAudio::NamedSound> sounds;
        for (content::GeneratedSound& sound : content::GenerateSounds()) {
            sounds.push_back({std::move(sound.name), std::move(sound.sound)});
        }
        return sounds;
    }));
    return &Services::Set<platform::IAudio>(std::move(audio));
}

/// The window as asked for: a screenshot is the reference canvas itself, drawn as fast as it
/// can be; --window-size sets another size for either.
platform::SdlApp::Options WindowOptions(const AppOptions& options, bool screenshot) {
    platform::SdlApp::Options windowOptions;
    if (screenshot) {
        windowOptions.width = platform::ReferenceWidth;
        windowOptions.height = platform::ReferenceHeight;
        windowOptions.vsync = false;
    }
    if (!options.windowSize.empty()) {
        std::sscanf(options.windowSize.c_str(), "%dx%d", &windowOptions.width,
                    &windowOptions.height);
    }
    return windowOptions;
}

/// Opens the window, or says on standard error why there is none (and returns nullptr).
std::unique_ptr<platform::SdlApp> OpenWindow(const AppOptions& options, bool screenshot) {
    std::string error;
    std::unique_ptr<platform::SdlApp> app =
        platform::SdlApp::Create(WindowOptions(options, screenshot), error);
    if (!app) {
        std::cerr << "lapdogs: " << error << '\n';
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!screenshot && driver && std::string_view(driver) == "offscreen" &&
        !std::getenv("SDL_VIDEODRIVER")) {
        // Playing in a window nobody can see would only look like a hang.
        std::cerr << "lapdogs: no display to open the window on (set DISPLAY, or run under "
                     "xvfb-run); --screenshot and --headless work without one\n";
        return nullptr;
    }
    return app;
}

/// Draws --frames frames and starts writing the last one as the PNG, which goes on while the
/// game ends (the future gives the error, empty once written). Frames are exactly 1/60 s long,
/// however long they take to draw, so that a screenshot shows the same moment of the game on
/// every machine.
std::future<std::string> TakeScreenshot(const AppOptions& options, platform::SdlApp& app,
                                        HostFrame& frame,
                                        const std::function<void()>& afterFirstFrame) {
    std::future<std::string> written;
    std::vector<AppEvent> events;
    for (int number = 1; number <= options.frames; ++number) {
        app.PollEvents(events);
        frame.Run(1.0f / 60.0f);
        if (number == options.frames) {
            written = app.SaveScreenshotInBackground(options.screenshot);
        }
        SDL_RenderPresent(app.Renderer());
        // After the last frame nothing is left to draw ahead for.
        if (number < options.frames) {
            afterFirstFrame();
        }
    }
    return written;
}

/// Plays until the player quits: a frame as long as the last one took, the sounds taken in as
/// they are made.
void Play(platform::SdlApp& app, engine::Scene& scene, HostFrame& frame,
          platform::AdStandInOverlay& adOverlay, platform::SdlAudio& audio,
          const std::function<void()>& afterFirstFrame) {
    // Escape with no window left to close asks in the game itself; a scene without the
    // question simply quits.
    platform::SceneInput pump(scene, [&scene] { return !scene_parts::OpenQuitDialog(scene); });
    std::vector<AppEvent> events;
    float dt = 1.0f / 60.0f;
    for (;;) {
        app.PollEvents(events);
        // A video on screen takes the pointer and Escape before the game sees them.
        adOverlay.Filter(events);
        if (!pump.Handle(events)) {
            return;
        }
        if (pump.paused()) {
            // In the background the game stands still, as it would on a phone; the window
            // only waits for the player to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            app.EndFrame();
            continue;
        }
        audio.TakeReadySounds();
        frame.Run(dt);
        dt = app.EndFrame();
        afterFirstFrame();
    }
}

}  // namespace

int RunWindow(const AppOptions& options) {
    const platform::DataFolder data = InstallCoreServices(options);
    const bool screenshot = !options.screenshot.empty();
    // Opening the window changes the environment for a moment (see SdlApp), so no other thread
    // may run yet: another thread's getenv could read it half changed.
    std::unique_ptr<platform::SdlApp> app = OpenWindow(options, screenshot);
    if (!app) {
        return 1;
    }
    // The world's backdrop is the first picture every frame draws, and one of the longest to
    // draw: a worker draws it while the services start and the scene is built.
    std::optional<PictureWarmUp> backdrop;
    if (std::shared_ptr<const engine::LazyImage> picture = MainSceneBackdrop()) {
        backdrop.emplace(std::vector{std::move(picture)}, 1u);
    }
    platform::SdlAudio* audio = InstallDesktopServices(data.path(), screenshot);
    AdStandIns ads = InstallAdStandIns(false);
    platform::AdStandInOverlay adOverlay(ads.stage);
    platform::SdlRenderer renderer(app->Renderer(), &Services::Get<platform::ITextShaper>());
    if (!renderer.Ok()) {
        std::cerr << "lapdogs: the fonts (DejaVu Sans) could not be opened; texts stay empty\n";
    }
    int outputWidth = 0, outputHeight = 0;
    app->OutputSize(outputWidth, outputHeight);
    platform::SdlRenderer::FitScreen(outputWidth, outputHeight);

    std::future<std::string> written;
    {
        engine::Scene scene;
        StartWindowScene(scene);
        HostFrame frame(scene, &ads, nullptr);
        // The pictures the first frame shows are drawn on other threads once the scene is
        // built, while the renderer draws them too (it waits only for one a worker is drawing);
        // the others are drawn after the first frame, before the player opens what shows them.
        // Workers for all of them started any earlier (the backdrop's one aside) would only slow
        // down the window's opening and the first frame.
        std::optional<PictureWarmUp> firstPictures, warmUp;
        DrawIntoWindow(frame, scene, *app, renderer, adOverlay, [&scene, &firstPictures] {
            if (!firstPictures) {
                firstPictures.emplace(PictureWarmUp::ShownBy(scene, MainScenePictures()),
                                      PictureWarmUp::DefaultWorkers());
            }
        });
        auto afterFirstFrame = [&backdrop, &firstPictures, &warmUp] {
            if (!warmUp) {
                backdrop.reset();
                firstPictures.reset();
                warmUp.emplace(MainScenePictures(), PictureWarmUp::DefaultWorkers());
            }
        };
        if (screenshot) {
            written = TakeScreenshot(options, *app, frame, afterFirstFrame);
        } else {
            Play(*app, scene, frame, adOverlay, *audio, afterFirstFrame);
        }
        EndWindowScene();
    }
    int exitCode = QuitSaving(0);
    Services::Reset();
    // A screenshot that could not be written fails the run, whatever the save did.
    if (written.valid()) {
        if (const std::string error = written.get(); !error.empty()) {
            std::cerr << "lapdogs: cannot write " << options.screenshot << ": " << error << '\n';
            exitCode = 1;
        }
    }
    return exitCode;
}
