#pragma once

#include <memory>
#include <optional>

#include "../support/RecordWorld.h"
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
#include "platform/services/Services.h"
#include "scene/MainScene.h"

namespace testing_support {

/// The services of the main scene over a fresh data folder and the shipped tables: the record
/// cipher, files on disk, an in-memory settings store, seeded draws, a virtual clock and fakes
/// for the outside services. Start() builds the main scene (which runs the start-up).
class MainSceneWorld {
public:
    MainSceneWorld() {
        ResetGameState();
        PlaneGameManager::ResetStatics();
        platform::Services::Reset();
        using platform::Services;
        log = &Services::Set<platform::ILog>(std::make_unique<CapturingLog>());
        Services::Set<platform::IAssets>(
            std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
        Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
        Services::Set<platform::IFiles>(std::make_unique<platform::DiskFiles>(folder.Path()));
        store = &Services::Set<platform::ISettingsStore>(
            std::make_unique<platform::MemorySettingsStore>());
        Services::Set<platform::IRandom>(std::make_unique<platform::SeededRandom>(7));
        clock = &Services::Set<platform::IClock>(
            std::make_unique<platform::VirtualClock>(1767261600, 0));
        gameServices =
            &Services::Set<platform::IGameServices>(std::make_unique<platform::FakeGameServices>());
        storeReview =
            &Services::Set<platform::IStoreReview>(std::make_unique<platform::FakeStoreReview>());
        urls = &Services::Set<platform::IUrlOpener>(std::make_unique<platform::FakeUrlOpener>());
    }
    ~MainSceneWorld() {
        driver.reset();
        scene.reset();
        ResetGameState();
        PlaneGameManager::ResetStatics();
        platform::Services::Reset();
    }

    /// Builds the main scene (running the start-up) and steps its first frame.
    void Start() {
        scene.emplace(MainSceneResources());
        BuildMainScene(*scene);
        driver.emplace(*scene, clock);
        driver->Frames(1);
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
    std::optional<engine::Scene> scene;
    std::optional<platform::HeadlessDriver> driver;
};

}  // namespace testing_support
