/*
 * Turns the command line into option structs and hands control to one of three runs: the balance
 * simulation, the headless game or the window. Parsing comes first, so a malformed command line
 * ends the program before any game code starts. The assets folder is then settled, and the run's
 * return value becomes the exit code. Where a separate window program is built, the window case
 * replaces this process with that program instead of calling a function here.
 */
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/AppOptions.h"
#include "app/Simulate.h"

namespace {

/// The assets beside the executable win over the source tree the build was made from, so an
/// installed copy finds its own data.
std::string FindAssets(const char* argv0) {
    std::error_code error;
    // The link is resolved to the real file, so a start through a symlink still searches beside
    // the actual executable. A failure lands in the error code instead of throwing, and the
    // built-in path is used.
    const auto exe = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) {
        // For /opt/game/bin/lapdogs this tries /opt/game/bin/assets, then /opt/game/assets.
        for (const auto& candidate :
             {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
            // A folder counts only if it holds config, so an unrelated folder named assets is
            // passed over.
            if (std::filesystem::is_directory(candidate / "config")) {
                return candidate.string();
            }
        }
    }
    return LAPDOGS_ASSETS_DIR;
}

#ifdef LAPDOGS_WINDOW_PROGRAM
/// The window is a program of its own beside this one (LAPDOGS_WINDOW_PROGRAM), so that headless
/// runs and the simulator never load the window's libraries. Becomes that program, with the
/// same arguments and in the same process; returns only when it cannot be started.
int OpenWindowProgram(char** argv) {
    std::error_code error;
    const auto exe = std::filesystem::canonical("/proc/self/exe", error);
    // Without a readable link, the folder part of argv[0] is used.
    const std::string program =
        ((error ? std::filesystem::path(argv[0]) : exe).parent_path() / LAPDOGS_WINDOW_PROGRAM)
            .string();
    // The pointer refers to the local string, which stays alive through the execv call below.
    argv[0] = const_cast<char*>(program.c_str());
    ::execv(program.c_str(), argv);
    std::cerr << "lapdogs: cannot start the window, " << program << ": " << std::strerror(errno)
              << '\n';
    return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lapdogs: buy puppies, merge them, send them running for coins."};
    // CLI11 keeps references to these fields and fills them during the parse, so the struct must
    // outlive it; a field whose option is not given keeps its initial value.
    AppOptions options;
    app.add_flag("--headless", options.headless, "run without a window, driven by --script");
    app.add_option("--data-dir", options.dataDir, "the player's data folder");
    app.add_option("--lang", options.lang, "device language (en, de, ar)");
    app.add_option("--seed", options.seed, "seed of the random draws");
    app.add_option("--now", options.now, "headless: start of the virtual clock (ISO 8601)");
    app.add_option("--script", options.script, "headless: script file, or - for standard input");
    app.add_option("--screenshot", options.screenshot,
                   "render --frames frames, write this PNG, quit");
    app.add_option("--frames", options.frames, "frames to render before a screenshot")
        ->check(CLI::Range(1, 100000));
    app.add_option("--window-size", options.windowSize,
                   "window (or screenshot) size in pixels, WIDTHxHEIGHT")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion catches trailing text: 800x600 converts three items and
            // passes, 800x600p converts four and is refused, 800 alone converts one. An empty
            // string tells CLI11 that the value is valid.
            return std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && x == 'x' &&
                           w >= 100 && h >= 100 && w <= 8192 && h <= 8192
                       ? std::string()
                       : std::string("expected WIDTHxHEIGHT, 100 to 8192 pixels each");
        });
    app.add_option("--assets", options.assetsDir, "folder of the game's data");
    app.add_flag("--tutorial-done", options.tutorialDone,
                 "start as a player who has finished the tutorial");
    app.add_option("--save-code-out", options.saveCodeOut,
                   "headless: after the script, write the game's save code to this file");
    app.add_flag("--verbose", options.verbose,
                 "show the debug log on standard error (or set LAPDOGS_VERBOSE=1)");
    SimulateOptions simulate;
    // The subcommand is optional; whether it was given is asked later through parsed().
    CLI::App* sim = app.add_subcommand(
        "simulate", "play the game headless with a player model and write the balance curve");
    sim->add_option("--model", simulate.model,
                    "player model: dedicated, regular, casual, idle, nonstop or nobuy")
        ->capture_default_str();
    sim->add_option("--hours", simulate.hours, "hours of game time to play");
    sim->add_option("--days", simulate.days, "days of game time to play (added to --hours)");
    sim->add_option("--out", simulate.outDir,
                    "folder for MODEL.csv, summary.md and the charts (made if missing)")
        ->capture_default_str();
    sim->add_flag("--report", simulate.reportOnly,
                  "play nothing: write summary.md and the charts from the CSVs in --out");
    sim->add_option("--sweep", simulate.sweepFile,
                    "play the table variants x models x seeds of a sweep file side by side and "
                    "write sweep-summary.md and the runs' CSVs into --out");
    sim->add_option("--jobs", simulate.jobs,
                    "simulations at once in a sweep (default: cores, "
                    "at most 6)")
        ->check(CLI::Range(1, 64));
    // One day of a run, played by a process of its own (the morning's start).
    sim->add_option("--day", simulate.day)->group("");
    sim->footer(
        "--seed and --data-dir apply (before the word simulate); without --data-dir "
        "the game plays in a fresh temporary folder.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Bad input on the simulation's command line is exit code 2, as for a script.
        const int code = app.exit(error);
        // A request for help also arrives as a ParseError, with code 0, and keeps it. An error met
        // before the word simulate keeps CLI11's own code.
        return code != 0 && sim->parsed() ? 2 : code;
    }

    if (options.assetsDir.empty()) {
        options.assetsDir = FindAssets(argv[0]);
    }
    try {
        // Tested before --headless, so simulate wins when both are given.
        if (sim->parsed()) {
            return RunSimulate(simulate, options);
        }
        if (options.headless) {
            return RunHeadless(options);
        }
#ifdef LAPDOGS_WINDOW_PROGRAM
        // Only argv is passed on, so the options parsed here do not reach the window program.
        return OpenWindowProgram(argv);
#else
        return RunWindow(options);
#endif
    } catch (const std::exception& error) {
        std::cerr << "lapdogs: " << error.what() << '\n';
        return 1;
    }
}
