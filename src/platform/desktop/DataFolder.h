#pragma once

#include <string>

namespace platform {

/// The player's data folder: the override when it is not empty, else $XDG_DATA_HOME/lapdogs,
/// else $HOME/.local/share/lapdogs, else ./lapdogs-data. Nothing is created.
std::string ResolveDataFolder(const std::string& override = "");

}  // namespace platform
