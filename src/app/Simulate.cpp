/*
 * Plays a player model through the headless game and records the run as CSV rows. RunSimulate
 * checks the options, starts a part file with the header and spawns this program again for each
 * day, one after another. The spawned process comes back through RunSimulate with a day number and
 * ends up in PlayDay, which takes the running totals from the part file's last row and appends its
 * own rows. Days share only that file and the data folder. Once the last day succeeds, the part
 * file is renamed to the model's CSV and the report is written.
 */
#include "app/Simulate.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommonServices.h"
#include "app/HeadlessSetup.h"
#include "app/SimPlayers.h"
#include "app/SimProcess.h"
#include "board/BlocksManager.h"
#include "game/DataManager.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

// Also the exit code when the output folder, the final CSV or the report fails; a day that fails
// gives 1.
constexpr int BadInput = 2;
/// The longest span a run may ask for: a year of game time.
constexpr double MostSeconds = 366 * 24 * 3600.0;
/// Game seconds between two rows of the time series while the player is in the game.
constexpr double SampleSeconds = 10;
/// The longest frame of the game's run between two looks: five physics steps. The runners
/// and the laps step as in every frame; what the game counts frame by frame (box drops, the
/// boosts' seconds) is counted in these longer frames. The players only look every few
/// seconds and never read what eases on screen, so no wait ends frame by frame.
constexpr float WaitFrameSeconds = 0.1f;
/// Seven in the morning of a winter day (UTC, no offset): the player wakes and starts the app.
constexpr std::int64_t FirstMorningUtc = 1798095600;
constexpr double Day = PlayerModel::Day;

// Cuts off fractions, and from a full day on leaves out the seconds: 3725 gives "1h02m05s", 90061
// gives "1d 01h01m".
std::string Clock(double seconds) {
    const long s = long(seconds);
    char text[32];
    if (s >= 86400) {
        std::snprintf(text, sizeof text, "%ldd %02ldh%02ldm", s / 86400, s / 3600 % 24,
                      s / 60 % 60);
    } else {
        std::snprintf(text, sizeof text, "%ldh%02ldm%02lds", s / 3600, s / 60 % 60, s % 60);
    }
    return text;
}

/// "\r"-refreshed on a terminal after every day.
class Progress {
public:
    Progress(std::string model, double span) : model_(std::move(model)), span_(span) {
        // Decided once: with standard error sent to a file or a pipe, nothing is drawn, but the
        // time is still measured.
        shown_ = isatty(STDERR_FILENO);
        begin_ = std::chrono::steady_clock::now();
    }
    void Show(double gameSeconds) {
        if (!shown_) {
            return;
        }
        const double real = RealSeconds();
        const int width = 30;
        // Capped at the full width, since a negative count of dots would turn into a huge string
        // length. Half the span gives 15 of 30.
        const int filled = int(width * std::min(1.0, gameSeconds / span_));
        std::fprintf(stderr, "\r%-9s [%s%s] %s of %s  x%.0f ", model_.c_str(),
                     std::string(filled, '#').c_str(), std::string(width - filled, '.').c_str(),
                     Clock(gameSeconds).c_str(), Clock(span_).c_str(),
                     real > 0 ? gameSeconds / real : 0.0);
    }
    void Done(double gameSeconds) {
        Show(gameSeconds);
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
    std::chrono::steady_clock::time_point begin_;
};

// The game's state is read from DataManager's statics and the scene; the totals that run across
// days are handed in, because a day's process starts without them.
SimSample Sampled(engine::Scene& scene, double t, const HandsCount& count, int videos,
                  double lapCoins) {
    SimSample s;
    auto* board = scene.FindObjectOfType<BlocksManager>();
    s.seconds = t;
    s.coins = DataManager::coins.ToDouble();
    s.income = DataManager::incomeSec.ToDouble();
    s.unitLevel = DataManager::getMaxBuildLv;
    s.playerLevel = DataManager::lv;
    s.blocks = board ? int(board->Blocks.size()) : 0;
    s.runners = DataManager::roleNum;
    s.diamonds = DataManager::diamond.ToDouble();
    s.pathCoins = DataManager::pathCoins.ToDouble();
    s.videos = videos;
    s.quickBuys = count.quickBuys;
    s.sold = count.sold;
    s.soldCoins = count.soldCoins;
    s.lapCoins = lapCoins;
    return s;
}

/// The coins the track pays in a second now: what the HUD shows as income per second.
double ShownIncome() {
    // An income of 50 with buffs of 2 and 1.5 gives 150.
    return DataManager::incomeSec.ToDouble() * DataManager::buffIncome * DataManager::buffSpeed;
}

// The parent and each day's process work out the same path from the model and the folder, for
// example ".dedicated.csv.part". It lies beside the final CSV, so the closing rename stays within
// one folder.
std::string PartPath(const SimulateOptions& options) {
    return (std::filesystem::path(options.outDir) / ("." + options.model + ".csv.part")).string();
}

/// One day of a run, in a process of its own: the app starts in the morning, the model plays
/// its sessions with the app in the background between them, and the app is closed at night.
/// Rows are appended to the run's part file.
int PlayDay(const SimulateOptions& options, AppOptions base, double span) {
    auto model = MakePlayerModel(options.model);
    const std::string partPath = PartPath(options);
    // Read before this day adds anything, so the last row is the end of the day before.
    const std::vector<SimSample> earlier = ReadSimCsv(partPath);
    std::ofstream csv(partPath, std::ios::app);
    if (!model || !csv) {
        std::cerr << "lapdogs simulate: cannot continue the run in " << partPath << '\n';
        return 1;
    }
    HandsCount counted;
    int videos = 0;
    double lapCoins = 0;
    // On the first day the file holds only the header, which is not read as a row, and the totals
    // stay at zero.
    if (!earlier.empty()) {
        const SimSample& last = earlier.back();
        counted = {last.quickBuys, last.sold, last.soldCoins};
        videos = last.videos;
        lapCoins = last.lapCoins;
    }
    // A phone draws its random numbers afresh at every start.
    base.seed = *base.seed * 7919u + unsigned(options.day);
    const double dayStart = options.day * Day;
    // The last day may be cut short: with a span of 36 hours, day 1 ends at 129600 s instead of
    // 172800 s.
    const double dayEnd = std::min(dayStart + Day, span);
    const platform::DataFolder data = InstallCoreServices(base);
    HeadlessGame game(ClockStart{FirstMorningUtc + std::int64_t(dayStart), 0});
    platform::VirtualClock* clock = game.clock;
    engine::Scene& scene = game.scene;
    platform::HeadlessDriver& driver = game.driver;
    driver.SetWaitFrames(WaitFrameSeconds, 0);
    const std::int64_t startUtc = clock->UtcSeconds();
    // Counts in seconds of the whole run, not of the day: day 2 begins at 172800. Visits, rows and
    // the day's end are compared on this scale.
    auto now = [&] { return dayStart + double(clock->UtcSeconds() - startUtc); };

    PlayerHands hands(driver);
    hands.SetCount(counted);
    // Already due, so the first look of the day writes a row.
    double nextSample = now();
    while (now() < dayEnd) {
        const Visit visit = model->NextVisit(now());
        // A visit from the day's end on belongs to the next process, which asks its own model for
        // it.
        if (visit.start >= dayEnd) {
            break;
        }
        if (visit.start > now()) {
            // Away: the app is in the background until the next session.
            driver.Background(visit.start - now());
            // Written right on return, so that the row shows the state before the player does
            // anything.
            csv << SimCsvRow(Sampled(scene, now(), hands.count(), videos, lapCoins));
        }
        const double end = std::min(visit.start + visit.length, dayEnd);
        model->StartVisit();
        while (now() < end) {
            videos += model->Play(hands);
            const double before = now();
            driver.WaitSeconds(float(model->LookSeconds()));
            // An estimate: the rate after the wait is taken for all of it, so 20 coins a second
            // over 3 s adds 60. The length comes from the clock, not from the wait asked for. Time
            // in the background is left out.
            lapCoins += ShownIncome() * (now() - before);
            // Rows come at looks, so they are at least SampleSeconds apart, often more: after a
            // row at 100 s the next comes with the first look at or after 110 s.
            if (now() >= nextSample) {
                csv << SimCsvRow(Sampled(scene, now(), hands.count(), videos, lapCoins));
                nextSample = now() + SampleSeconds;
            }
        }
    }
    // Bedtime: the app goes to the background and is closed until the morning.
    driver.Pause();
    // Two rows with the same state, one when the app is left and one at the day's end, keep the
    // series flat through the night. The second is also where the next day picks up the totals.
    csv << SimCsvRow(Sampled(scene, now(), hands.count(), videos, lapCoins));
    csv << SimCsvRow(Sampled(scene, dayEnd, hands.count(), videos, lapCoins));
    // Closed before the test, so that a failure to write the last buffered rows still reaches the
    // exit code.
    csv.close();
    return csv ? 0 : 1;
}

}  // namespace

// The columns must keep the order of SimCsvRow and of the scan in ReadSimCsv. The header's extern
// declaration makes this constant visible to other sources; a const at namespace scope would
// otherwise be local.
const char* const SimCsvHeader =
    "seconds,coins,incomeSec,unitLevel,playerLevel,blocks,runners,diamonds,pathCoins,"
    "adsWatched,quickBuys,sold,soldCoins,lapCoins\n";

std::string SimCsvRow(const SimSample& s) {
    std::ostringstream row;
    // Ten significant digits: 12345678901 is written as 1.23456789e+10. Totals carried into the
    // next day are rounded the same way.
    row.precision(10);
    row << long(s.seconds) << ',' << s.coins << ',' << s.income << ',' << s.unitLevel << ','
        << s.playerLevel << ',' << s.blocks << ',' << s.runners << ',' << s.diamonds << ','
        << s.pathCoins << ',' << s.videos << ',' << s.quickBuys << ',' << s.sold << ','
        << s.soldCoins << ',' << s.lapCoins << '\n';
    return row.str();
}

std::vector<SimSample> ReadSimCsv(const std::string& path) {
    std::vector<SimSample> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        SimSample s;
        // Only a line with all 14 numbers counts, which passes over the header and rows broken off
        // early.
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%d,%d,%d,%d,%lf,%lf,%d,%d,%d,%lf,%lf",
                        &s.seconds, &s.coins, &s.income, &s.unitLevel, &s.playerLevel, &s.blocks,
                        &s.runners, &s.diamonds, &s.pathCoins, &s.videos, &s.quickBuys, &s.sold,
                        &s.soldCoins, &s.lapCoins) == 14) {
            rows.push_back(s);
        }
    }
    return rows;
}

int RunSimulate(const SimulateOptions& options, AppOptions base) {
    // A sweep and a report need neither a model nor a span, so both are handled before those are
    // checked.
    if (!options.sweepFile.empty()) {
        return RunSweep(options, base);
    }
    if (options.reportOnly) {
        try {
            WriteBalanceReport(options.outDir);
        } catch (const std::exception& failure) {
            std::cerr << "lapdogs simulate: " << failure.what() << '\n';
            return BadInput;
        }
        return 0;
    }
    // Built only to test the name; each day's process makes its own model.
    if (!MakePlayerModel(options.model)) {
        std::cerr << "lapdogs simulate: unknown model \"" << options.model << "\" (";
        for (const std::string& name : PlayerModelNames()) {
            std::cerr << (&name == &PlayerModelNames().front() ? "" : ", ") << name;
        }
        std::cerr << ")\n";
        return BadInput;
    }
    // Hours and days add up: 12 hours and 1 day make 129600 s. Each must be non-negative by
    // itself, so 48 hours and -1 day are refused although the sum is positive.
    const double span = options.hours * 3600 + options.days * 86400;
    if (!std::isfinite(span) || options.hours < 0 || options.days < 0 || span <= 0 ||
        span > MostSeconds) {
        std::cerr << "lapdogs simulate: the span must be more than nothing and at most a year "
                     "(--hours, --days)\n";
        return BadInput;
    }
    // PlayDay reads the seed without checking it, so it must be set by here. The fixed default
    // gives runs without a seed the same one.
    if (!base.seed) {
        base.seed = 1;
    }
    // A day's process must leave here, before the part file is emptied below, or the rows of
    // earlier days would be lost.
    if (options.day >= 0) {
        try {
            return PlayDay(options, base, span);
        } catch (const std::exception& failure) {
            std::cerr << "lapdogs simulate: " << failure.what() << '\n';
            return 1;
        }
    }

    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    const std::string partPath = PartPath(options);
    {
        // Empties what a broken-off run left behind. The block closes the file, so the header is
        // on disk before the first day appends to it.
        std::ofstream part(partPath, std::ios::trunc);
        part << SimCsvHeader;
        if (error || !part) {
            std::cerr << "lapdogs simulate: cannot write into the output folder " << options.outDir
                      << '\n';
            return BadInput;
        }
    }
    // Lives until the function returns, since all days must find the same data folder: what one
    // day saves there is what the next one starts from.
    std::unique_ptr<sim_process::TempFolder> temp;
    if (base.dataDir.empty()) {
        temp = std::make_unique<sim_process::TempFolder>("lapdogs-sim");
        base.dataDir = temp->path();
    }
    Progress progress(options.model, span);
    // A day that is only begun counts too: 36 hours give days 0 and 1.
    for (int day = 0; day * Day < span; ++day) {
        std::vector<std::string> args = {"--assets",
                                         base.assetsDir,
                                         "--seed",
                                         std::to_string(*base.seed),
                                         "--data-dir",
                                         base.dataDir,
                                         "simulate",
                                         "--model",
                                         options.model,
                                         "--hours",
                                         std::to_string(span / 3600),
                                         "--out",
                                         options.outDir,
                                         "--day",
                                         std::to_string(day)};
        // Waits for each day before starting the next, which needs its rows and its data folder.
        const int code = sim_process::Wait(sim_process::Spawn(args, ""));
        if (code != 0) {
            // Only the part file goes; a CSV from an earlier complete run stays as it was.
            std::filesystem::remove(partPath, error);
            std::cerr << "lapdogs simulate: the day " << day + 1 << " of " << options.model
                      << " failed (exit code " << code << ")\n";
            return 1;
        }
        progress.Show(std::min(span, (day + 1) * Day));
    }
    progress.Done(span);
    const std::string csvPath =
        (std::filesystem::path(options.outDir) / (options.model + ".csv")).string();
    // Replaces an earlier CSV of this model only now that every day is in.
    std::filesystem::rename(partPath, csvPath, error);
    if (error) {
        std::cerr << "lapdogs simulate: cannot write " << csvPath << '\n';
        return BadInput;
    }
    const std::vector<SimSample> rows = ReadSimCsv(csvPath);
    const double real = progress.RealSeconds();
    if (!rows.empty()) {
        std::cout << options.model << ": " << Clock(span) << " of game time in " << real << " s (x"
                  << (real > 0 ? span / real : 0) << "), unit level " << rows.back().unitLevel
                  << ", player level " << rows.back().playerLevel << ", " << rows.back().videos
                  << " videos\n";
    }
    try {
        WriteBalanceReport(options.outDir);
    } catch (const std::exception& failure) {
        std::cerr << "lapdogs simulate: " << failure.what() << '\n';
        return BadInput;
    }
    return 0;
}
