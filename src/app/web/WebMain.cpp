// The game in a browser: the page's main loop (requestAnimationFrame) calls one frame at a time;
// nothing here blocks, and no second thread is started.

#include <SDL.h>
#include <emscripten.h>

#include <future>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/AdStandIns.h"
#include "app/AppOptions.h"
#include "app/CommonServices.h"
#include "app/HostFrame.h"
#include "app/WindowScene.h"
#include "core/ConfigFileMgr.h"
#include "game/ManagerUserInfo.h"
#include "platform/desktop/AdStandInOverlay.h"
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
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/TarvoCPEReceiver.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/engine/Scene.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/ISaveTransfer.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserSaveTransfer.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/FetchHttp.h"
#include "platform/web/FetchHttpDate.h"
#include "scene/MainScene.h"
#include "scene/content/ContentLibrary.h"
#include "scene/dump/StateDump.h"
#include "services/InternetSyn.h"
#include "services/SaveCode.h"

namespace {

using platform::AppEvent;
using platform::Services;
namespace page = platform::browser_page;

constexpr const char* DataFolderPath = "/lapdogs";
constexpr const char* AssetsPath = "/assets";
/// Pictures are drawn ahead of use only while a frame has spent less than this on C++.
constexpr double WarmUpBudgetMs = 6.0;

std::vector<platform::SdlAudio::NamedSound> MakeSounds() {
    std::vector<platform::SdlAudio::NamedSound> sounds;
    for (content::GeneratedSound& sound : content::GenerateSounds()) {
        sounds.push_back({std::move(sound.name), std::move(sound.sound)});
    }
    return sounds;
}

/// Everything the page keeps between frames.
struct WebGame {
    platform::DataFolder data;
    std::unique_ptr<platform::SdlApp> app;
    platform::SdlAudio* audio = nullptr;
    std::promise<std::vector<platform::SdlAudio::NamedSound>> sounds;
    bool soundsMade = false;
    AdStandIns ads;
    std::unique_ptr<platform::AdStandInOverlay> adOverlay;
    std::unique_ptr<platform::SdlRenderer> renderer;
    engine::Scene scene;
    std::unique_ptr<HostFrame> frame;
    std::unique_ptr<platform::SceneInput> pump;
    std::vector<AppEvent> events;
    std::vector<AppEvent> pageEvents;
    std::vector<std::shared_ptr<const engine::LazyImage>> pictures;
    size_t nextPicture = 0;
    double lastFrameMs = 0;
    bool firstFrame = true;

    explicit WebGame(platform::DataFolder folder) : data(std::move(folder)) {}
};

std::unique_ptr<WebGame> game;

/// The services of the browser: the desktop's stand-ins where the phone has an SDK (ads,
/// purchases, game services), the browser's own requests for HTTP and for the time check (a
/// page has no TCP for a daytime socket), a new tab for addresses.
void InstallWebServices(const std::string& dataFolder) {
    platform::ISettingsStore& store = Services::Get<platform::ISettingsStore>();
    auto& queue =
        Services::Set<platform::IMainThreadQueue>(std::make_unique<platform::MainThreadQueue>());
    auto http = std::make_unique<platform::FetchHttp>(queue);
    // The time check asks the clock of a web server: a page has no TCP for the daytime servers.
    Services::Set<platform::IHttpDate>(std::make_unique<platform::FetchHttpDate>(*http));
    Services::Set<platform::IHttp>(std::move(http));
    Services::Set<platform::IImageCodec>(std::make_unique<platform::SdlImageCodec>());
    Services::Set<platform::IEngagementPlugin>(std::make_unique<platform::TarvoCPEReceiver>(store));
    auto& clock = Services::Set<platform::IClock>(std::make_unique<platform::SystemClock>());
    Services::Set<platform::IAttribution>(
        std::make_unique<platform::JsonLinesAttribution>(dataFolder + "/attribution.jsonl", clock));
    Services::Set<platform::IGameServices>(
        std::make_unique<platform::DesktopGameServices>(store, clock));
    Services::Set<platform::IStoreReview>(std::make_unique<platform::DesktopStoreReview>(store));
    // The desktop's checks of an address (schemes, control characters, mailto fields), then a
    // new tab instead of xdg-open.
    Services::Set<platform::IUrlOpener>(std::make_unique<platform::UrlOpener>(
        [](const std::vector<std::string>& argv) { return page::OpenInNewTab(argv.back()); }));
    Services::Set<platform::ISaveTransfer>(std::make_unique<platform::BrowserSaveTransfer>(queue));
    auto offerwall = std::make_unique<platform::DesktopOfferwall>(store);
    offerwall->SetTexts([](std::string_view key) { return ConfigFileMgr::GetContentByKey(key); });
    Services::Set<platform::IOfferwall>(std::move(offerwall));
    Services::Set<platform::IPurchases>(std::make_unique<platform::DesktopPurchases>())
        .Initialize();
}

/// The page went to the background or came back: the game pauses as on a phone, and what it
/// has is saved and copied into IndexedDB before the tab may be closed.
void PageVisibility(bool hidden) {
    if (!game) {
        return;
    }
    game->pageEvents.push_back({hidden ? AppEvent::Kind::Minimised : AppEvent::Kind::Restored});
    if (hidden) {
        // The pause reaches the scene now, not at the next frame: a hidden page gets none.
        game->pump->Handle(game->pageEvents);
        game->pageEvents.clear();
        Services::Get<platform::ISettingsStore>().Save();
        platform::BrowserStorage::Persist();
    }
}

/// Browsers start sound only after the player touched the page; the sounds are made then.
void StartSoundOnFirstTouch(const std::vector<AppEvent>& events) {
    if (game->soundsMade || !game->audio) {
        return;
    }
    for (const AppEvent& event : events) {
        if (event.kind == AppEvent::Kind::PointerDown) {
            game->soundsMade = true;
            game->sounds.set_value(MakeSounds());
            return;
        }
    }
}

void Frame() {
    WebGame& g = *game;
    const double startMs = page::NowMs();
    g.app->PollEvents(g.events);
    // A page loses focus to its own address bar; only hiding it pauses the game.
    std::erase_if(g.events, [](const AppEvent& event) {
        return event.kind == AppEvent::Kind::FocusLost ||
               event.kind == AppEvent::Kind::FocusGained ||
               event.kind == AppEvent::Kind::Minimised || event.kind == AppEvent::Kind::Restored ||
               event.kind == AppEvent::Kind::Quit;
    });
    g.events.insert(g.events.end(), g.pageEvents.begin(), g.pageEvents.end());
    g.pageEvents.clear();
    StartSoundOnFirstTouch(g.events);
    g.adOverlay->Filter(g.events);
    // A page is never quit from inside; the scene's wish to end is let go.
    g.pump->Handle(g.events);
    if (g.pump->paused()) {
        g.lastFrameMs = startMs;
        return;
    }
    if (g.audio) {
        g.audio->TakeReadySounds();
    }
    const float dt = g.firstFrame
                         ? 1.0f / 60.0f
                         : static_cast<float>(std::min((startMs - g.lastFrameMs) / 1000.0, 0.1));
    g.lastFrameMs = startMs;
    g.frame->Run(dt);
    SDL_RenderPresent(g.app->Renderer());
    const double cppMs = page::NowMs() - startMs;
    g.firstFrame = false;
    page::FrameDrawn(cppMs);
    // The pictures not on screen yet are drawn a few at a time in what is left of the frame.
    while (g.nextPicture < g.pictures.size() && page::NowMs() - startMs < WarmUpBudgetMs) {
        g.pictures[g.nextPicture++]->Pixels();
    }
}

void StartGame() {
    AppOptions options;
    options.dataDir = DataFolderPath;
    options.assetsDir = AssetsPath;
    options.lang = page::Language();
    game = std::make_unique<WebGame>(InstallCoreServices(options));
    WebGame& g = *game;

    std::string error;
    platform::SdlApp::Options windowOptions;
    g.app = platform::SdlApp::Create(windowOptions, error);
    if (!g.app) {
        std::cerr << "lapdogs: " << error << '\n';
        return;
    }
    InstallWebServices(g.data.path());
    auto audio = std::make_unique<platform::SdlAudio>();
    audio->RegisterWhenReady(g.sounds.get_future());
    g.audio = &Services::Set<platform::IAudio>(std::move(audio));
    g.ads = InstallAdStandIns(false);
    g.adOverlay = std::make_unique<platform::AdStandInOverlay>(g.ads.stage);
    g.renderer = std::make_unique<platform::SdlRenderer>(g.app->Renderer(),
                                                         &Services::Get<platform::ITextShaper>());
    if (!g.renderer->Ok()) {
        std::cerr << "lapdogs: the fonts could not be opened; texts stay empty\n";
    }
    g.pictures = MainScenePictures();

    StartWindowScene(g.scene);
    // The one frame every host runs, drawn into the canvas with the video stand-in above it.
    g.frame = std::make_unique<HostFrame>(g.scene, &g.ads, nullptr);
    DrawIntoWindow(*g.frame, g.scene, *g.app, *g.renderer, *g.adOverlay);
    // Escape with nothing to close does nothing: a page is left, not quit.
    g.pump = std::make_unique<platform::SceneInput>(g.scene, [] { return false; });
    page::WatchVisibility(PageVisibility);
    emscripten_set_main_loop(Frame, 0, false);
}

}  // namespace

/// The state dump of the headless game, for the page's tests (a JSON text, valid until the next
/// call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* lapdogs_dump() {
    static std::string text;
    text = game ? DumpMainScene(game->scene).dump() : std::string("null");
    return text.c_str();
}

/// The mark of the time check, "ChangeDeviceTime" (0 for an honest clock), for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE int lapdogs_time_mark() {
    return game ? ManagerUserInfo::GetIntDataByKey(InternetSyn::_CHANGE_DEVICE_TIME) : 0;
}

/// A new save code of the game (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* lapdogs_export_save_code() {
    static std::string text;
    text = SaveCode::Encode(SaveCode::Current());
    return text.c_str();
}

/// Replaces the save with a code's and starts the game again from it; a code with a problem
/// changes nothing. Returns the problem (0: replaced).
extern "C" EMSCRIPTEN_KEEPALIVE int lapdogs_import_save_code(const char* code) {
    SaveCode::Problem problem = SaveCode::Problem::Damaged;
    try {
        problem = SaveCode::Import(code);
    } catch (const std::exception& error) {
        std::cerr << "lapdogs: the save code could not be imported: " << error.what() << '\n';
        return static_cast<int>(SaveCode::Problem::Damaged);
    }
    if (problem == SaveCode::Problem::None) {
        Services::Get<platform::ISettingsStore>().Save();
        platform::BrowserStorage::PersistAndReload();
    }
    return static_cast<int>(problem);
}

int main() {
    // The saved game is read from IndexedDB first; the game starts when it is there.
    platform::BrowserStorage::Load(DataFolderPath, StartGame);
    return 0;
}
