#pragma once

#include <string>

#include "app/AppOptions.h"

/// Installs the services both modes share: the game's data tables and texts, the player's data
/// folder with its settings database and record files, the record cipher, right-to-left
/// shaping, the random draws and the device language. Returns the data folder used.
std::string InstallCoreServices(const AppOptions& options);
