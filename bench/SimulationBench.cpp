// One simulated hour of a full board on the headless driver: fifteen working units and two more
// runners on the track (seventeen runners), laps paid at the finish, the main loop running.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HostFrame.h"
#include "board/Role.h"
#include "core/GlobalKeyValue.h"
#include "core/ManagerBlock.h"
#include "game/ManagerUserInfo.h"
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
#include "FullBoard.h"
#include "support/RecordWorld.h"

namespace {

constexpr double SimulatedSeconds = 3600;

class NullLog final : public platform::ILog {
public:
    void Debug(std::string_view) override {}
    void Error(std::string_view) override {}
};

void ResetState() {
    testing_support::ResetGameState();
    PlaneGameManager::ResetStatics();
}

/// A data folder with a board of fifteen working units of levels 1 to 15, at player level 43
/// (fifteen blocks, ten runner places).
platform::VirtualClock* InstallWorld(const std::string& folder) {
    using platform::Services;
    ResetState();
    Services::Reset();
    Services::Set<platform::ILog>(std::make_unique<NullLog>());
    Services::Set<platform::IAssets>(
        std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
    Services::Set<platform::IFiles>(std::make_unique<platform::DiskFiles>(folder));
    Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
    Services::Set<platform::ISettingsStore>(std::make_unique<platform::MemorySettingsStore>());
    Services::Set<platform::IRandom>(std::make_unique<platform::SeededRandom>(1));
    auto* clock =
        &Services::Set<platform::IClock>(std::make_unique<platform::VirtualClock>(1700000000, 0));
    Services::Set<platform::IGameServices>(std::make_unique<platform::FakeGameServices>());
    Services::Set<platform::IAttribution>(std::make_unique<platform::FakeAttribution>());

    bench_support::SeedFullBoard(false);
    return clock;
}

/// state.range(0): frames per simulated second.
void BM_SimulatedHourFullBoard(benchmark::State& state) {
    const int fps = int(state.range(0));
    std::string folder =
        (std::filesystem::temp_directory_path() / ("lapdogs-bench-" + std::to_string(fps)))
            .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int laps = 0;
    int runnerCount = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::VirtualClock* clock = InstallWorld(folder);
        auto scene = std::make_unique<engine::Scene>(MainSceneResources());
        BuildMainScene(*scene);
        platform::HeadlessDriver driver(*scene, clock, HostFrame(*scene, nullptr, clock),
                                        1.0f / float(fps));
        bench_support::AddExtraRunners(*scene);
        driver.Frames(2);
        std::vector<Role*> runners;
        scene->FindObjectsOfType(runners);
        runnerCount = int(runners.size());
        state.ResumeTiming();

        auto begin = std::chrono::steady_clock::now();
        driver.Frames(int(SimulatedSeconds * fps));
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

        state.PauseTiming();
        scene->FindObjectsOfType(runners);
        laps = 0;
        for (Role* r : runners) {
            laps += r->laps();
        }
        scene.reset();
        ResetState();
        platform::Services::Reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    // The exact lap count shows that a change left the simulation as it was.
    state.SetLabel("laps " + std::to_string(laps));
    state.counters["runners"] = runnerCount;
    state.counters["laps"] = laps;
    state.counters["speedup"] = SimulatedSeconds / wall;
}

}  // namespace

// 60 frames a second as on a phone, and the coarsest frame the engine allows (1/3 s): the
// runners move and meet the finish in the 50 Hz physics steps, so laps stay the same.
BENCHMARK(BM_SimulatedHourFullBoard)
    ->Arg(60)
    ->Arg(3)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
