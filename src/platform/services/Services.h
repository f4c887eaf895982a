#pragma once

#include <memory>

#include "platform/services/IAssets.h"
#include "platform/services/ILog.h"
#include "platform/services/IRandom.h"
#include "platform/services/ISettingsStore.h"

namespace platform {

/// The one place where the game finds its platform services. The app (or a test) installs a
/// backend for each service before the game starts; the locator owns what it is given. Asking
/// for a service that was never installed is a programming error and throws, naming the
/// service, except for the log, which falls back to standard error.
class Services {
public:
    static ISettingsStore& Settings();
    static IAssets& Assets();
    static IRandom& Random();
    static ILog& Log();

    static void SetSettings(std::unique_ptr<ISettingsStore> store);
    static void SetAssets(std::unique_ptr<IAssets> assets);
    static void SetRandom(std::unique_ptr<IRandom> random);
    static void SetLog(std::unique_ptr<ILog> log);

    /// Drops every installed service (tests and a fresh start).
    static void Reset();
};

}  // namespace platform
