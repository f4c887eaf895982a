#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "app/HostFrame.h"
#include "core/ConfigFileMgr.h"
#include "game/PlaneGameManager.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/engine/Scene.h"
#include "platform/headless/FakeServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/headless/SeededRandom.h"
#include "platform/headless/VirtualClock.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "scene/MainScene.h"
#include "support/RecordWorld.h"

namespace testing_support {

/// The services of the main scene over a fresh data folder and the shipped tables (or a changed
/// copy of them): the record cipher, files on disk, an in-memory settings store, seeded draws,
/// a virtual clock and fakes for every outside service, English texts, the tutorial finished.
/// Seed records and settings, then Start() builds the main scene (which runs the start-up).
class MainSceneWorld {
public:
    explicit MainSceneWorld(const std::string& assetsDir = LAPDOGS_ASSETS_DIR) {
        ResetGameState();
        PlaneGameManager::ResetStatics();
        platform::Services::Reset();
        using platform::Services;
        log = &Services::Set<platform::ILog>(std::make_unique<CapturingLog>());
        Services::Set<platform::IAssets>(std::make_unique<platform::DirectoryAssets>(assetsDir));
        Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
        Services::Set<platform::IFiles>(std::make_unique<platform::DiskFiles>(folder.Path()));
        store = &Services::Set<platform::ISettingsStore>(
            std::make_unique<platform::MemorySettingsStore>());
        // A world stands for a player past the tutorial; the tutorial's own tests set the key
        // back to 0 before Start().
        store->SetInt("NewPlayer", 1);
        Services::Set<platform::IRandom>(std::make_unique<platform::SeededRandom>(7));
        clock = &Services::Set<platform::IClock>(
            std::make_unique<platform::VirtualClock>(1767261600, 0));
        // Last seen just now, today: no daily gift and no time away unless a test says so.
        store->SetString("LoginTime", "1767261600");
        gameServices =
            &Services::Set<platform::IGameServices>(std::make_unique<platform::FakeGameServices>());
        storeReview =
            &Services::Set<platform::IStoreReview>(std::make_unique<platform::FakeStoreReview>());
        urls = &Services::Set<platform::IUrlOpener>(std::make_unique<platform::FakeUrlOpener>());
        ads = &Services::Set<platform::IAdsWrapper>(std::make_unique<platform::FakeAds>());
        Services::Set<platform::IAttribution>(std::make_unique<platform::FakeAttribution>());
        audio = &Services::Set<platform::IAudio>(std::make_unique<platform::FakeAudio>());
        offerwall =
            &Services::Set<platform::IOfferwall>(std::make_unique<platform::FakeOfferwall>());
        Services::Set<platform::IPurchases>(std::make_unique<platform::FakePurchases>());
        Services::Set<platform::IHttp>(std::make_unique<platform::FakeHttp>());
        daytime = &Services::Set<platform::IDaytimeSocket>(
            std::make_unique<platform::FakeDaytimeSocket>());
        Services::Set<platform::IMainThreadQueue>(std::make_unique<platform::MainThreadQueue>());
        ConfigFileMgr::SetDeviceLanguage("en");
    }
    ~MainSceneWorld() {
        driver.reset();
        scene.reset();
        ResetGameState();
        PlaneGameManager::ResetStatics();
        platform::Services::Reset();
    }
    MainSceneWorld(const MainSceneWorld&) = delete;
    MainSceneWorld& operator=(const MainSceneWorld&) = delete;

    /// Builds the main scene (running the start-up) and steps its first frames.
    void Start(int frames = 1) {
        scene = std::make_unique<engine::Scene>(MainSceneResources());
        BuildMainScene(*scene);
        driver = std::make_unique<platform::HeadlessDriver>(*scene, clock,
                                                            HostFrame(*scene, nullptr, clock));
        driver->Frames(frames);
    }

    template <typename T>
    T& Find() {
        T* found = scene->FindObjectOfType<T>();
        if (!found) {
            throw std::runtime_error("the main scene has no such component");
        }
        return *found;
    }

    TempFolder folder;
    CapturingLog* log = nullptr;
    platform::MemorySettingsStore* store = nullptr;
    platform::VirtualClock* clock = nullptr;
    platform::FakeGameServices* gameServices = nullptr;
    platform::FakeStoreReview* storeReview = nullptr;
    platform::FakeUrlOpener* urls = nullptr;
    platform::FakeAds* ads = nullptr;
    platform::FakeAudio* audio = nullptr;
    platform::FakeOfferwall* offerwall = nullptr;
    platform::FakeDaytimeSocket* daytime = nullptr;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<platform::HeadlessDriver> driver;
};

}  // namespace testing_support
