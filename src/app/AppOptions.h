#pragma once

#include <optional>
#include <string>

/// What the command line asked for.
struct AppOptions {
    bool headless = false;
    /// The player's data folder; empty means the platform's default.
    std::string dataDir;
    /// Device language override ("de", "German", "ar", ...); empty means the environment's.
    std::string lang;
    /// Seed of the game's random draws; nothing means a fresh seed each run.
    std::optional<unsigned> seed;
    /// Start of the virtual clock in headless mode, as given ("2026-12-23T10:00:00").
    std::string now;
    /// Headless script file; "-" reads standard input.
    std::string script;
    /// Window mode: render this many frames, write a PNG and quit.
    std::string screenshot;
    int frames = 30;
    /// Window size in pixels, "WIDTHxHEIGHT"; empty means the default (the reference canvas
    /// for a screenshot).
    std::string windowSize;
    /// Where the game's data tables and texts live.
    std::string assetsDir;
    /// Show the debug lines of the log on standard error (also LAPDOGS_VERBOSE=1).
    bool verbose = false;
    /// Start as a player who has finished the tutorial (scripts and looks of a returning
    /// player's game on a fresh data folder).
    bool tutorialDone = false;
    /// Headless: after the script, write the save code of the game to this file.
    std::string saveCodeOut;
};

/// Plays in a window (or renders a screenshot). Returns the process exit code.
int RunWindow(const AppOptions& options);
/// Runs the game without a window on a virtual clock, driven by a script.
int RunHeadless(const AppOptions& options);
