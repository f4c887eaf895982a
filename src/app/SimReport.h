#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/Simulate.h"

/// One simulated run: the tables it played, its player model, its seed and its curve over time.
struct SimRun {
    std::string variant, model;
    int seed = 0;
    /// A short hash of the variant's tables, for the charts' captions.
    std::string tablesHash;
    std::vector<SimSample> samples;
};

/// Eight hex digits naming the contents of the tables in a config folder.
std::string TablesHash(const std::filesystem::path& configFolder);

/// Writes "sweep-summary.md" (game time to dog levels per run; the bands per variant and seed)
/// and, for the first variant, the charts "balance-levels.png" and "balance-income.png" into
/// the folder. Throws std::runtime_error when a file cannot be written.
void WriteSweepReport(const std::vector<SimRun>& runs, double spanSeconds,
                      const std::filesystem::path& folder);
