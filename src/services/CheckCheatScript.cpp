/*
 * Records in the user data when the player installed and when a level was reached, and compares
 * those times with the clock to decide whether a level's event goes out. SaveInstallTime has to
 * run before SendEvent, because CheckPlayerUp refuses the gated levels while no install time is
 * stored. Times are kept as local date-time text, written by FormatDateTime and read back by
 * ParseDateTime.
 */
#include "services/CheckCheatScript.h"

#include <cstdio>

#include "core/GameSettings.h"
#include "game/ManagerUserInfo.h"
#include "platform/services/Services.h"
#include "services/TrakkoMgr.h"

namespace {

constexpr const char* InstallTimeKey = "InstallTime";

std::string LevelKey(int level) {
    return "EventLimitPlayerLv" + std::to_string(level);
}

std::int64_t NowSeconds() {
    return platform::Services::Get<platform::IClock>().LocalSeconds();
}

// A positive shift gives an earlier time.
std::string NowText(std::int64_t shiftSeconds = 0) {
    return CheckCheatScript::FormatDateTime(
        platform::IClock::FromSeconds(NowSeconds() - shiftSeconds));
}

/// Seconds since the stored time under `key`; nothing when it is missing or unreadable.
std::optional<std::int64_t> SecondsSince(const std::string& key) {
    const std::string stored = ManagerUserInfo::GetStringValueByKey(key);
    if (stored.empty()) {
        return std::nullopt;
    }
    std::optional<platform::DateTime> when = CheckCheatScript::ParseDateTime(stored);
    if (!when) {
        platform::Services::Log().Debug("the stored time of " + key + " does not read: " + stored);
        return std::nullopt;
    }
    return NowSeconds() - platform::IClock::ToSeconds(*when);
}

}  // namespace

std::string CheckCheatScript::eventString(int index) {
    const auto& names = GameSettings::Get().gatedLevelEvents;
    if (index < 0 || index >= int(names.size())) {
        return std::string();
    }
    return names[std::size_t(index)];
}

void CheckCheatScript::SaveInstallTime(int playerLevel) {
    const int level = playerLevel;
    if (ManagerUserInfo::GetStringValueByKey(InstallTimeKey).empty()) {
        // At level 20 the shift is timeInterval[4], 36000 seconds, so at 12:00 the stored time is
        // 02:00, and level 21 still needs 86400 - 36000 = 50400 seconds more. Level 1 and levels
        // above 30 get the present time.
        std::int64_t backdate = 0;
        if (level != 1) {
            if (level < limitMinLevel) {
                backdate = timeInterval[0];
            } else if (level <= limitMaxLevel) {
                backdate = timeInterval[std::size_t(level - limitMinLevel)];
            }
        }
        const std::string installed = NowText(backdate);
        ManagerUserInfo::SetDataByKey(InstallTimeKey, std::string_view(installed));
        ManagerUserInfo::SetDataByKey(LevelKey(level), std::string_view(installed));
        ManagerUserInfo::SaveData();
    }
    platform::Services::Log().Debug(std::string("InstallTime ") +
                                    ManagerUserInfo::GetStringValueByKey(InstallTimeKey) + " " +
                                    ManagerUserInfo::GetStringValueByKey(LevelKey(level)));
}

void CheckCheatScript::SendEvent(int playerLevel) {
    // Stored before the gate and for ungated levels too, because the check for one level reads the
    // time of the level before it.
    ManagerUserInfo::SetDataByKey(LevelKey(playerLevel), std::string_view(NowText()));
    ManagerUserInfo::SaveData();
    if (playerLevel > limitMaxLevel || playerLevel < limitMinLevel) {
        return;
    }
    if (!CheckPlayerUp(playerLevel)) {
        return;
    }
    const std::string name = eventString(playerLevel - limitMinLevel);
    if (name.empty()) {
        return;
    }
    platform::Services::Log().Debug("TraceEvent Limit");
    TrakkoMgr::TrackEvent(name, "1");
}

bool CheckCheatScript::CheckPlayerUp(int playerLevel) {
    if (playerLevel < limitMinLevel || playerLevel > limitMaxLevel) {
        return true;
    }
    std::optional<std::int64_t> sinceInstall = SecondsSince(InstallTimeKey);
    if (!sinceInstall) {
        return false;
    }
    const int needed = timeInterval[std::size_t(playerLevel - limitMinLevel)];
    platform::Services::Log().Debug(std::to_string(needed) + " 安装与达成事件的间隔 " +
                                    std::to_string(*sinceInstall));
    // A clock set back to before the install gives a negative span, which is refused here too.
    if (*sinceInstall < needed) {
        return false;
    }
    if (playerLevel < limitLevelMinLevel || playerLevel > limitLevelMaxLevel) {
        return true;
    }
    // Level 21 at 90000 seconds after install passes the 86400 test, yet is refused if level 20
    // was stored 7200 seconds ago, since 10800 are needed. A missing time for the previous level
    // also refuses.
    std::optional<std::int64_t> sincePrevious = SecondsSince(LevelKey(playerLevel - 1));
    return sincePrevious && *sincePrevious >= levelInterval;
}

std::string CheckCheatScript::FormatDateTime(const platform::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

std::optional<platform::DateTime> CheckCheatScript::ParseDateTime(const std::string& text) {
    platform::DateTime t;
    // Catches text after the seconds: "2026-12-23 10:00:00x" gives seven conversions instead of
    // six and is refused.
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                    &t.minute, &t.second, &tail) != 6) {
        return std::nullopt;
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60) {
        return std::nullopt;
    }
    return t;
}
