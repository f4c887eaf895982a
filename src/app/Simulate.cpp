/*
 * Plays the game without a window over a long span of virtual time, with a player model acting in
 * it, and records how its economy grows. RunSimulate checks the request, opens the CSV and settles
 * the data folder and the seed before the game is set up. Its main loop then alternates between
 * time in the background and visits, counting in seconds since the start of the run. WriteRow
 * takes the figures from DataManager's shared state, and the report is written once the CSV is
 * closed. A report-only request skips straight to that last step.
 */
#include "app/Simulate.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CommonServices.h"
#include "app/HeadlessSetup.h"
#include "app/SimPlayers.h"
#include "board/BlocksManager.h"
#include "game/DataManager.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

// Exit code for a request that cannot be carried out, such as an unknown model, a bad span or an
// output folder that cannot be written. A failure during play gives 1 instead.
constexpr int BadInput = 2;
/// The longest span a run may ask for: a year of game time.
constexpr double MostSeconds = 366 * 24 * 3600.0;
/// Game seconds between two rows of the time series while the player is in the game.
constexpr double SampleSeconds = 10;
/// A temporary folder removed again when the run ends.
class TempFolder {
public:
    TempFolder() {
        // In memory where the system has it: the game saves as it goes, and a disk's syncs
        // would cost more than the whole game.
        std::error_code error;
        const std::filesystem::path root = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (root / "lapdogs-sim-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer;
        // afterwards the pattern holds the real folder name.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary data folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        // The error code keeps remove_all from throwing, since an exception leaving a destructor
        // would end the program. What cannot be removed stays behind.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Each object owns its folder: a copy would delete it while the other still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Drops fractions of a second, and drops the seconds altogether from one day up: 3725 gives
// "1h02m05s", 90061 gives "1d 01h01m".
std::string Clock(double seconds) {
    const long s = long(seconds);
    char text[32];
    if (s >= 86400) {
        std::snprintf(text, sizeof text, "%ldd %02ldh%02ldm", s / 86400, s / 3600 % 24, s / 60 % 60);
    } else {
        std::snprintf(text, sizeof text, "%ldh%02ldm%02lds", s / 3600, s / 60 % 60, s % 60);
    }
    return text;
}

/// "\r"-refreshed on a terminal, at most a few times a second.
class Progress {
public:
    Progress(std::string model, double span) : model_(std::move(model)), span_(span) {
        shown_ = isatty(STDERR_FILENO);
        begin_ = last_ = std::chrono::steady_clock::now();
    }
    // force skips the quarter-second limit so that the last state is drawn, but it does not
    // override shown_: nothing is printed when standard error is no terminal.
    void Show(double gameSeconds, bool force = false) {
        if (!shown_) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!force && now - last_ < std::chrono::milliseconds(250)) {
            return;
        }
        last_ = now;
        const double real = std::chrono::duration<double>(now - begin_).count();
        const int width = 30;
        // At 900 of 3600 seconds this is int(7.5), so 7 marks and 23 dots. The cap at 1.0 matters
        // because a last wait can run past the span, and a negative count of dots would turn into
        // a huge string length.
        const int filled = int(width * std::min(1.0, gameSeconds / span_));
        std::fprintf(stderr, "\r%-6s [%s%s] %s of %s  x%.0f ", model_.c_str(),
                     std::string(filled, '#').c_str(), std::string(width - filled, '.').c_str(),
                     Clock(gameSeconds).c_str(), Clock(span_).c_str(),
                     real > 0 ? gameSeconds / real : 0.0);
    }
    void Done(double gameSeconds) {
        Show(gameSeconds, true);
        if (shown_) {
            std::fputc('\n', stderr);
        }
    }
    double RealSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    }

private:
    std::string model_;
    double span_;
    bool shown_;
    std::chrono::steady_clock::time_point begin_, last_;
};

// The order of the values must match the header line that RunSimulate writes. Time is cut to whole
// seconds, and a scene without a board counts as 0 blocks.
void WriteRow(std::ostream& csv, engine::Scene& scene, double t, int videos) {
    auto* board = scene.FindObjectOfType<BlocksManager>();
    const int blocks = board ? int(board->Blocks.size()) : 0;
    csv << long(t) << ',' << DataManager::coins.ToDouble() << ','
        << DataManager::incomeSec.ToDouble() << ',' << DataManager::getMaxBuildLv << ','
        << DataManager::lv << ',' << blocks << ',' << DataManager::roleNum << ','
        << DataManager::diamond.ToDouble() << ',' << DataManager::pathCoins.ToDouble() << ','
        << videos << '\n';
}

}  // namespace

int RunSimulate(const SimulateOptions& options, AppOptions base) {
    if (options.reportOnly) {
        try {
            WriteBalanceReport(options.outDir);
        } catch (const std::exception& failure) {
            std::cerr << "lapdogs simulate: " << failure.what() << '\n';
            return BadInput;
        }
        return 0;
    }
    auto model = MakePlayerModel(options.model);
    if (!model) {
        std::cerr << "lapdogs simulate: unknown model \"" << options.model
                  << "\" (active, casual or idle)\n";
        return BadInput;
    }
    const double span = options.hours * 3600 + options.days * 86400;
    // Hours and days add up, so 12 hours and 1 day make 129600 seconds. Each is also checked
    // alone, or 48 hours and -1 day would pass as one day. NaN needs isfinite because every
    // comparison with it is false.
    if (!std::isfinite(span) || options.hours < 0 || options.days < 0 || span <= 0 ||
        span > MostSeconds) {
        std::cerr << "lapdogs simulate: the span must be more than nothing and at most a year "
                     "(--hours, --days)\n";
        return BadInput;
    }
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    const std::string csvPath = (std::filesystem::path(options.outDir) / (model->Name() + ".csv")).string();
    // Opening the file empties an earlier CSV of the same model; those of other models are left
    // alone. A folder that already exists is no error here.
    std::ofstream csv(csvPath);
    if (error || !csv) {
        std::cerr << "lapdogs simulate: cannot write into the output folder " << options.outDir
                  << '\n';
        return BadInput;
    }
    csv << "seconds,coins,incomeSec,unitLevel,playerLevel,blocks,runners,diamonds,pathCoins,"
           "adsWatched\n";

    // Declared outside the try block so that the folder outlives the game playing in it, also when
    // an exception ends the run.
    std::unique_ptr<TempFolder> temp;
    if (base.dataDir.empty()) {
        temp = std::make_unique<TempFolder>();
        base.dataDir = temp->path();
    }
    // Runs that name no seed all start from the same one, so their curves can be compared.
    if (!base.seed) {
        base.seed = 1;
    }
    try {
        const platform::DataFolder data = InstallCoreServices(base);
        // A morning in winter: the first visit of the day.
        HeadlessGame game(ClockStart{1798099200, 0});
        platform::VirtualClock* clock = game.clock;
        engine::Scene& scene = game.scene;
        platform::HeadlessDriver& driver = game.driver;
        // Taken once, so that now() starts at 0 and can be compared directly with the span and the
        // visit times.
        const std::int64_t startUtc = clock->UtcSeconds();
        auto now = [&] { return double(clock->UtcSeconds() - startUtc); };

        PlayerHands hands(driver);
        Progress progress(model->Name(), span);
        int videos = 0;
        double nextSample = 0;
        while (now() < span) {
            // Asked anew on each round: after an absence the loop does not start the visit it was
            // given before, but asks the model again at the new time.
            const Visit visit = model->NextVisit(now());
            if (visit.start > now()) {
                // Away: the app is in the background until the next visit (or the end).
                driver.Background(std::min(visit.start, span) - now());
                // Written after each absence whatever nextSample says, so the CSV shows the state
                // the player comes back to.
                WriteRow(csv, scene, now(), videos);
                progress.Show(now());
                continue;
            }
            // A visit is cut at the end of the run: with a span of 3600, one starting at 3500 for
            // 300 seconds ends at 3600.
            const double end = std::min(visit.start + visit.length, span);
            model->StartVisit();
            while (now() < end) {
                videos += model->Play(hands);
                driver.WaitSeconds(model->LookSeconds());
                // Checked only after a look, so rows can lie further apart than the sample time:
                // after a row at 3 the next is due at 13, and with looks of 4 seconds it comes at
                // 15.
                if (now() >= nextSample) {
                    WriteRow(csv, scene, now(), videos);
                    nextSample = now() + SampleSeconds;
                    progress.Show(now());
                }
            }
        }
        WriteRow(csv, scene, now(), videos);
        progress.Done(now());
        // Closing flushes the last rows to disk; the stream lives until the function returns, so
        // the report below could otherwise miss them.
        csv.close();
        const double real = progress.RealSeconds();
        std::cout << model->Name() << ": " << Clock(now()) << " of game time in " << real
                  << " s (x" << (real > 0 ? now() / real : 0) << "), unit level "
                  << DataManager::getMaxBuildLv << ", player level " << DataManager::lv << ", "
                  << videos << " videos\n";
    } catch (const std::exception& failure) {
        // The rows written so far stay in the folder, but no report is made from a run that broke
        // off.
        std::cerr << "lapdogs simulate: " << failure.what() << '\n';
        return 1;
    }
    try {
        WriteBalanceReport(options.outDir);
    } catch (const std::exception& failure) {
        std::cerr << "lapdogs simulate: " << failure.what() << '\n';
        return BadInput;
    }
    return 0;
}
