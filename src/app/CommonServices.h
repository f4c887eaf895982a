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
