#pragma once

#include <memory>
#include <string>

#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/services/CachedSettingsStore.h"

namespace bench_support {

/// The settings database as the game installs it: SQLite behind the read cache.
inline std::unique_ptr<platform::ISettingsStore> GameSettingsDatabase(const std::string& path) {
    return std::make_unique<platform::CachedSettingsStore>(
        std::make_unique<platform::SqliteSettingsStore>(path));
}

}  // namespace bench_support
