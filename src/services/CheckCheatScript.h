#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/services/IClock.h"

/// Holds back the attribution events of player levels 16 to 30 for a player who got there
/// implausibly fast: each needs enough time since install, and from level 21 also three hours
/// since the level before.
class CheckCheatScript {
public:
    static constexpr int limitMinLevel = 16;
    static constexpr int limitMaxLevel = 30;
    /// Seconds between reaching level L-1 and level L, for L from limitLevelMinLevel.
    static constexpr int levelInterval = 10800;
    static constexpr int limitLevelMinLevel = 21;
    static constexpr int limitLevelMaxLevel = 30;
    static constexpr int MaxLevel = 30;
    /// Seconds from install to reaching level 16 + i.
    static constexpr std::array<int, 15> timeInterval = {10800,  14400,  21600,  28800,  36000,
                                                         86400,  129600, 198000, 306000, 342000,
                                                         352800, 363600, 374400, 385200, 396000};

    /// The event names of levels 16 to 30 (settings of the build; empty when not configured).
    static std::string eventString(int index);

    /// At start, with the loaded player level: stores the install time once. A player who
    /// has none (an update) is treated as having taken just the minimum time to reach it.
    static void SaveInstallTime(int playerLevel);
    /// At each level-up: stores when the level was reached and sends its held-back event
    /// when the gate lets it through.
    static void SendEvent(int playerLevel);
    /// Whether the held-back event of a level may be sent now.
    static bool CheckPlayerUp(int playerLevel);

    /// The stored text form of a local date-time ("2026-12-23 10:00:00") and back.
    static std::string FormatDateTime(const platform::DateTime& dateTime);
    static std::optional<platform::DateTime> ParseDateTime(const std::string& text);
};
