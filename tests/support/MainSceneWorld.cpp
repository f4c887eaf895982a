/*
 * Puts up the main scene for one test and takes it down again. The constructor clears the static
 * state, then installs the services and keeps plain pointers to those that tests steer or inspect.
 * The service registry owns these objects, so the pointers are good only until the destructor
 * resets it. Records and settings have to be seeded after construction and before Start(), because
 * building the scene runs the start-up that reads them.
 */
#include "support/MainSceneWorld.h"

namespace testing_support {

MainSceneWorld::MainSceneWorld(const std::string& assetsDir) {
    ResetGameState();
    PlaneGameManager::ResetStatics();
    platform::Services::Reset();
    using platform::Services;
    log = &Services::Set<platform::ILog>(std::make_unique<CapturingLog>());
    Services::Set<platform::IAssets>(std::make_unique<platform::DirectoryAssets>(assetsDir));
    Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
    Services::Set<platform::IFiles>(std::make_unique<platform::DiskFiles>(folder.Path()));
    store =
        &Services::Set<platform::ISettingsStore>(std::make_unique<platform::MemorySettingsStore>());
    // A world stands for a player past the tutorial; the tutorial's own tests set the key
    // back to 0 before Start().
    store->SetInt("NewPlayer", 1);
    // A fixed seed gives the same draws in each run, so a test's result can be repeated.
    Services::Set<platform::IRandom>(std::make_unique<platform::SeededRandom>(7));
    // LoginTime below holds this same number, which makes the time away 0 seconds; change the two
    // together.
    clock =
        &Services::Set<platform::IClock>(std::make_unique<platform::VirtualClock>(1767261600, 0));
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
    offerwall = &Services::Set<platform::IOfferwall>(std::make_unique<platform::FakeOfferwall>());
    Services::Set<platform::IPurchases>(std::make_unique<platform::FakePurchases>());
    Services::Set<platform::IHttp>(std::make_unique<platform::FakeHttp>());
    daytime =
        &Services::Set<platform::IDaytimeSocket>(std::make_unique<platform::FakeDaytimeSocket>());
    Services::Set<platform::IMainThreadQueue>(std::make_unique<platform::MainThreadQueue>());
    ConfigFileMgr::SetDeviceLanguage("en");
}

MainSceneWorld::~MainSceneWorld() {
    // Taken down in the reverse order of building: the driver was made over the scene, so it goes
    // first, and the services stay installed until the scene is gone.
    driver.reset();
    scene.reset();
    ResetGameState();
    PlaneGameManager::ResetStatics();
    platform::Services::Reset();
}

void MainSceneWorld::Start(int frames) {
    scene = std::make_unique<engine::Scene>(MainSceneResources());
    BuildMainScene(*scene);
    // The driver and the host frame share one clock, so both see the same virtual time.
    driver = std::make_unique<platform::HeadlessDriver>(*scene, clock,
                                                        HostFrame(*scene, nullptr, clock));
    driver->Frames(frames);
}

}  // namespace testing_support
