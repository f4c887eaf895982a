// The offline check of DataManager: how long the player was away and whether that earns the
// offline window today.
#include <cmath>
#include <optional>
#include <string>

#include "core/GlobalKeyValue.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/services/Services.h"

namespace {

/// Time away is counted up to one day.
constexpr long long OneDaySeconds = 86400;

/// The bracket value (Multiple) of the first OfflineInfo row holding `hours`, 0 when none does;
/// nothing when a row does not read as whole numbers (the check stops then).
std::optional<int> BracketOf(int hours) {
    for (const ConfigRow& row : GlobalKeyValue::GetXmlData("OfflineInfo")) {
        int minTime = 0, maxTime = 0, multiple = 0;
        if (!ParseInt(row.At("MinTime"), minTime) || !ParseInt(row.At("MaxTime"), maxTime) ||
            !ParseInt(row.At("Multiple"), multiple)) {
            platform::Services::Log().Error("table OfflineInfo, row " + row.key +
                                            ": MinTime, MaxTime and Multiple must be whole "
                                            "numbers; no offline reward is offered");
            return std::nullopt;
        }
        if (minTime <= hours && hours <= maxTime) {
            return multiple;
        }
    }
    return 0;
}

}  // namespace

long long DataManager::ConvertDateTimeToLong(const platform::DateTime& time) {
    const int offset = platform::Services::Get<platform::IClock>().UtcOffsetSeconds();
    return platform::IClock::ToSeconds(time) - offset;
}

long long DataManager::RenewLoginStamp() {
    const long long now =
        ConvertDateTimeToLong(platform::Services::Get<platform::IClock>().LocalNow());
    ManagerUserInfo::SetLongDataByKey("LoginTime", now);
    return now;
}

bool DataManager::GetOffLineTime() {
    using platform::Services;
    PlaneGameManager::lastOnlineTime = ManagerUserInfo::GetFloatDataByKey("ONLINETIME");
    const long long login = ManagerUserInfo::GetLongDataByKey("LoginTime");
    if (login == 0) {
        if (std::string stored = ManagerUserInfo::GetStringValueByKey("LoginTime");
            !stored.empty() && stored != "0") {
            Services::Log().Error("offline check: the login stamp \"" + stored +
                                  "\" is no number; this return counts as the first");
        }
    }
    // Every check renews the stamp, whether or not the window opens.
    const long long now = RenewLoginStamp();

    if (ManagerUserInfo::GetIntDataByKey("NewPlayer") == 0) {
        return false;
    }
    if (incomeSec.number < 0.01) {
        return false;
    }
    int multiple = 0;
    if (login != 0) {
        offLineTimeSec = now - login - static_cast<long long>(PlaneGameManager::lastOnlineTime);
        Services::Log().Debug("offLineTimeSec :" + std::to_string(offLineTimeSec));
        // A clock set back (or a stamp from the future) is no time away.
        if (offLineTimeSec <= 0) {
            offLineTimeSec = 0;
            return false;
        }
        int hours = int(std::nearbyint(float(offLineTimeSec) / 3600.0f));
        if (hours >= 25) {
            offLineTimeSec = OneDaySeconds;
            hours = 24;
        }
        std::optional<int> bracket = BracketOf(hours);
        if (!bracket) {
            return false;
        }
        multiple = *bracket;
    }
    const std::string counter = "offlineTimes" + std::to_string(multiple);
    const int opened = ManagerUserInfo::GetIntDataByKey(counter);
    if (multiple >= 1 && opened < multiple && incomeSec.number > 0) {
        ManagerUserInfo::SetDataByKey(counter, opened + 1);
        return true;
    }
    return false;
}
