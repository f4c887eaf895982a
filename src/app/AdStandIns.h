#pragma once

#include <memory>
#include <optional>

#include "platform/desktop/AdStandIn.h"

/// The stand-ins for the two ad networks (the mediating wrapper and the direct video network),
/// installed as the game's ad services and sharing one video stage.
struct AdStandIns {
    std::shared_ptr<platform::AdStage> stage;
    platform::StandInAdNetwork* wrapper = nullptr;
    platform::StandInAdNetwork* network = nullptr;

    /// Moves loads and the video on by that many seconds of game time.
    void Tick(float seconds);
    /// Neither network has a video from now on (true), or both load one again (false).
    void SetUnavailable(bool unavailable);
};

/// Reads the stand-ins' settings from the build settings ("adStandIn"; problems go to the log)
/// and installs both. `headless`: loads are instant and always filled, nothing fails on its
/// own, and every video ends by itself with Completed unless told otherwise (AdStage).
AdStandIns InstallAdStandIns(bool headless);
