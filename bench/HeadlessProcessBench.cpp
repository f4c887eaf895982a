// The headless game as a process, the way the balance simulator and the scripted tests run it:
// `lapdogs --headless` started afresh on a returning player's data folder with a full board
// (fifteen units, ten of them running), its start-up, the script and the dump included.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FullBoard.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/services/Services.h"
#include "support/RecordWorld.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double SimulatedSeconds = 3600;

/// Runs the game with the arguments; stdout goes to a file. Returns the exit status (-1 when
/// it could not be started). Its peak memory cannot be read here: a spawned child starts out
/// in this process's memory, and the kernel counts that as the child's peak.
int RunProcess(std::vector<std::string> args, const std::string& out,
               char** environment = environ) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    args.insert(args.begin(), LAPDOGS_BINARY);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, LAPDOGS_BINARY, &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs the game headless on a data folder with a script.
int RunGame(const std::string& dataDir, const std::string& script, const std::string& out) {
    return RunProcess({"--headless", "--data-dir", dataDir, "--seed", "1", "--now",
                       "2026-12-23T10:00:00", "--script", script},
                      out);
}

/// A returning player's data folder with the full board: the records and settings seeded, then
/// one short run of the game so that it has written everything a player's folder holds.
class ReturningPlayer {
public:
    ReturningPlayer() {
        using platform::Services;
        const std::string data = Pristine();
        fs::create_directories(data);
        Services::Reset();
        Services::Set<platform::IAssets>(
            std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
        Services::Set<platform::IFiles>(std::make_unique<platform::DiskFiles>(data));
        Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
        Services::Set<platform::ISettingsStore>(
            std::make_unique<platform::SqliteSettingsStore>(data + "/settings.db"));
        bench_support::SeedFullBoard(false);
        testing_support::ResetGameState();
        Services::Reset();
        testing_support::WriteFile(folder_.File("frame.txt"), "frames 1\n");
        ok_ = RunGame(data, folder_.File("frame.txt"), folder_.File("out.json")) == 0;
    }
    bool ok() const { return ok_; }
    std::string Pristine() const { return folder_.File("pristine"); }
    /// A fresh copy of the folder, as the player left it.
    std::string Copy() const {
        const std::string copy = folder_.File("copy");
        fs::remove_all(copy);
        fs::copy(Pristine(), copy, fs::copy_options::recursive);
        return copy;
    }
    std::string File(std::string_view name) const { return folder_.File(name); }

private:
    testing_support::TempFolder folder_;
    bool ok_ = false;
};

void RunScriptedProcess(benchmark::State& state, const std::string& script, double simulated) {
    ReturningPlayer player;
    if (!player.ok()) {
        state.SkipWithError("the game did not run on the prepared data folder");
        return;
    }
    const std::string scriptFile = player.File("script.txt");
    const std::string out = player.File("dump.json");
    testing_support::WriteFile(scriptFile, script);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = player.Copy();
        state.ResumeTiming();
        if (RunGame(data, scriptFile, out) != 0) {
            state.SkipWithError("the game failed");
            return;
        }
    }
    const auto dump = nlohmann::json::parse(testing_support::ReadFile(out), nullptr, false);
    if (dump.is_discarded()) {
        state.SkipWithError("the game printed no state");
        return;
    }
    int laps = 0;
    for (const auto& runner : dump["runners"]) {
        laps += runner["laps"].get<int>();
    }
    state.counters["runners"] = double(dump["runners"].size());
    state.counters["laps"] = laps;
    if (simulated > 0) {
        state.counters["speedup"] =
            benchmark::Counter(simulated * double(state.iterations()), benchmark::Counter::kIsRate);
    }
}

}  // namespace

// Start-up to a one-line dump: loading the program, the data folder, every table, text and
// record, the full board rebuilt, one frame and the state printed.
static void BM_HeadlessProcessStartUp(benchmark::State& state) {
    RunScriptedProcess(state, "dump\n", 0);
}
BENCHMARK(BM_HeadlessProcessStartUp)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// One simulated hour at 60 frames a second, then the dump: "speedup" is simulated seconds per
// second of wall time.
static void BM_HeadlessProcessHour(benchmark::State& state) {
    RunScriptedProcess(state, "wait 3600\ndump\n", SimulatedSeconds);
}
BENCHMARK(BM_HeadlessProcessHour)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// The window's start-up as the player's first look at the board: the program loaded, the
// window opened (on SDL's offscreen display, drawn by the software renderer as on a machine
// without a GPU), the full board's returning player loaded, the first frame drawn and written
// out as a picture, and the program closed again.
static void BM_WindowProcessFirstFrame(benchmark::State& state) {
    ReturningPlayer player;
    if (!player.ok()) {
        state.SkipWithError("the game did not run on the prepared data folder");
        return;
    }
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        if (!std::string_view(*v).starts_with("SDL_VIDEODRIVER=")) {
            variables.emplace_back(*v);
        }
    }
    variables.emplace_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> environment;
    for (std::string& v : variables) {
        environment.push_back(v.data());
    }
    environment.push_back(nullptr);
    const std::string shot = player.File("first-frame.png");
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = player.Copy();
        state.ResumeTiming();
        if (RunProcess({"--data-dir", data, "--screenshot", shot, "--frames", "1"},
                       player.File("window.txt"), environment.data()) != 0) {
            state.SkipWithError("the game failed");
            return;
        }
    }
}
BENCHMARK(BM_WindowProcessFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
