#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

/// What `lapdogs simulate` was asked for.
struct SimulateOptions {
    std::string model = "dedicated";
    double hours = 0;
    double days = 0;
    /// The folder the CSV, the summary and the charts go to.
    std::string outDir = "balance";
    /// Plays nothing, only writes the summary and the charts from the CSVs there.
    bool reportOnly = false;
    /// A sweep file: table variants × models × seeds, played side by side.
    std::string sweepFile;
    /// Simulations at once in a sweep.
    int jobs = 0;
    /// Internal: play only this day of the run (a process of its own, as a morning's start).
    int day = -1;
};

/// Plays the main scene headless with a player model for the span asked, writes
/// `<model>.csv` into the output folder, then the summary and the charts of every model's CSV
/// found there. The data folder is a fresh temporary one unless `base.dataDir` names one.
/// Every day is played by a process of its own: the app is closed overnight and started again
/// in the morning. Returns the exit code (2 for bad input).
int RunSimulate(const SimulateOptions& options, AppOptions base);

/// Plays a sweep file (see docs/balance.md) and writes its summary. Returns the exit code.
int RunSweep(const SimulateOptions& options, const AppOptions& base);

/// One run's time series as written by a simulation.
struct SimSample {
    double seconds = 0, coins = 0, income = 0;
    int unitLevel = 0, playerLevel = 0, blocks = 0, runners = 0;
    double diamonds = 0, pathCoins = 0;
    int videos = 0, quickBuys = 0, sold = 0;
    double soldCoins = 0, lapCoins = 0;
};
/// The CSV's header line, and one row.
extern const char* const SimCsvHeader;
std::string SimCsvRow(const SimSample& sample);
/// Reads a CSV written by a simulation; an empty list when it cannot be read.
std::vector<SimSample> ReadSimCsv(const std::string& path);

/// Writes "summary.md", "balance-levels.png" and "balance-income.png" from the models' CSVs in
/// the folder. Throws std::runtime_error when a file cannot be written.
void WriteBalanceReport(const std::string& outDir);
