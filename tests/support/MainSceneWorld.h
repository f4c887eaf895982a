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
    explicit MainSceneWorld(const std::string& assetsDir = LAPDOGS_ASSETS_DIR);
    ~MainSceneWorld();
    MainSceneWorld(const MainSceneWorld&) = delete;
    MainSceneWorld& operator=(const MainSceneWorld&) = delete;

    /// Builds the main scene (running the start-up) and steps its first frames.
    void Start(int frames = 1);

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
