#pragma once

// Running the game binary headless from a test: the command's output, the dumps in it and the
// big numbers they hold.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RecordWorld.h"

namespace testing_support {

/// Runs a shell command and returns what it wrote on standard output.
std::string RunCommand(const std::string& command);

/// Plays `lines` as a headless script on the save in `folder`/save, at the virtual time `now`
/// with the random `seed`; the script is written into `folder`. Returns all the game printed,
/// its errors included, and a last line "exit=N".
std::string RunSavedScript(const TempFolder& folder, const std::string& lines, int seed,
                           const std::string& now);

/// Every `dump` in a run's output, in order: each runs from a '{' to the end of its line.
std::vector<nlohmann::json> Dumps(const std::string& output);

/// A big number as the dump writes it ({"number", "units"}), as a plain number.
double Amount(const nlohmann::json& amount);

}  // namespace testing_support
