#pragma once

#include <string>

#include "app/AppOptions.h"
#include "platform/desktop/DataFolder.h"

/// Installs the services both modes share: the game's data tables and texts, the player's data
/// folder with its settings database and record files, the record cipher, right-to-left
/// shaping, the random draws, the device language and the log. Returns the data folder, opened
/// and locked: keep it while the game runs. Throws std::runtime_error (with a message for the
/// player) when the folder cannot be used.
platform::DataFolder InstallCoreServices(const AppOptions& options);

/// The exit code of a game that quits with exitCode: the settings still waiting are committed
/// and synced first, and when that fails the reason goes to standard error and the code is
/// SaveFailureExit (unless the run had failed already), so a quit that lost progress never
/// looks like a clean one.
int QuitSaving(int exitCode);
inline constexpr int SaveFailureExit = 3;
