#pragma once

#include <optional>
#include <string>

#include "app/AppOptions.h"

/// What `lapdogs simulate` was asked for.
struct SimulateOptions {
    std::string model = "active";
    double hours = 0;
    double days = 0;
    /// The folder the CSV, the summary and the charts go to.
    std::string outDir = "balance";
    /// Show the progress line even when standard error is not a terminal (never hides it).
    bool quiet = false;
};

/// Plays the main scene headless with a player model for the span asked, writes
/// `<model>.csv` into the output folder, then the summary and the charts of every model's CSV
/// found there. The data folder is a fresh temporary one unless `base.dataDir` names one.
/// Returns the exit code (2 for bad input).
int RunSimulate(const SimulateOptions& options, AppOptions base);

/// Writes "summary.md", "balance-levels.png" and "balance-income.png" from the models' CSVs in
/// the folder. Throws std::runtime_error when a file cannot be written.
void WriteBalanceReport(const std::string& outDir);
