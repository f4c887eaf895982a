/*
 * Reads the system clock for whole seconds since the Unix epoch and for the local offset from UTC.
 */
#include "platform/desktop/SystemClock.h"

#include <chrono>
#include <ctime>

namespace platform {

std::int64_t SystemClock::UtcSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemClock::UtcOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        return 0;
    }
    // Seconds east of UTC, daylight saving included: 3600 for UTC+1.
    return int(local.tm_gmtoff);
}

}  // namespace platform
