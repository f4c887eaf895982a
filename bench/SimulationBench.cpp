// Simulated hours on the headless driver, laps paid at the finish, the main loop running: the
// full board at two frame rates, and every board from empty to full with and without the speed
// boost. "speedup" is simulated seconds per second of wall time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FullBoard.h"
#include "app/HostFrame.h"
#include "board/Role.h"
#include "core/GlobalKeyValue.h"
#include "core/ManagerBlock.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/headless/FakeServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/headless/SeededRandom.h"
#include "platform/headless/VirtualClock.h"
#include "platform/services/Services.h"
#include "scene/MainScene.h"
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

/// A data folder with `units` units of levels 1, 2, ... on the first blocks, the highest ten
/// running, at player level 43 (fifteen blocks, ten runner places).
platform::VirtualClock* InstallWorld(const std::string& folder, int units, bool speedBoost) {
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

    testing_support::SeedReachableBoard(units, speedBoost);
    return clock;
}

/// An hour of the board at fps frames a second; with waitFrameSeconds, waited as the
/// simulator waits between two looks (frames stepped in groups of that length).
void SimulateHour(benchmark::State& state, int fps, int units, bool speedBoost,
                  float waitFrameSeconds = 0) {
    std::string folder =
        (std::filesystem::temp_directory_path() / ("lapdogs-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int laps = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::VirtualClock* clock = InstallWorld(folder, units, speedBoost);
        auto scene = std::make_unique<engine::Scene>(MainSceneResources());
        BuildMainScene(*scene);
        platform::HeadlessDriver driver(*scene, clock, HostFrame(*scene, nullptr, clock),
                                        1.0f / float(fps));
        driver.Frames(2);
        if (!bench_support::CheckBoard(state, *scene, units)) {
            break;
        }
        state.counters["colliders"] = double(scene->physics().ColliderCount());
        state.ResumeTiming();

        auto begin = std::chrono::steady_clock::now();
        if (waitFrameSeconds > 0) {
            driver.SetWaitFrames(waitFrameSeconds, 0);
            driver.WaitSeconds(SimulatedSeconds);
        } else {
            driver.Frames(int(SimulatedSeconds * fps));
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

        state.PauseTiming();
        std::vector<Role*> runners;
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
    state.counters["laps"] = laps;
    state.counters["speedup"] = wall > 0 ? SimulatedSeconds / wall : 0;
}

/// state.range(0): frames per simulated second.
void BM_SimulatedHourFullBoard(benchmark::State& state) {
    SimulateHour(state, int(state.range(0)), bench_support::FullBoardUnits, false);
}

/// state.range(0): units on the board (0 to 15); state.range(1): 1 with the speed boost.
void BM_SimulatedHourBoard(benchmark::State& state) {
    SimulateHour(state, 60, int(state.range(0)), state.range(1) == 1);
}

/// The same boards waited through as the simulator waits between looks: frames of 0.1 s.
void BM_SimulatedHourBoardWaiting(benchmark::State& state) {
    SimulateHour(state, 60, int(state.range(0)), state.range(1) == 1, 0.1f);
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
BENCHMARK(BM_SimulatedHourBoard)
    ->ArgNames({"units", "boost"})
    ->ArgsProduct({{0, 1, 5, 10, 15}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SimulatedHourBoardWaiting)
    ->ArgNames({"units", "boost"})
    ->ArgsProduct({{0, 1, 5, 10, 15}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
