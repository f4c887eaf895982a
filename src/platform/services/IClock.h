#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// A calendar date and time of day, on the local or the UTC scale.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

/// The wall clock. Game logic reads wall time only here (game time comes from the engine).
class IClock {
public:
    static constexpr std::string_view ServiceName = "clock";
    virtual ~IClock() = default;
    /// Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t UtcSeconds() const = 0;
    /// The local time zone's offset from UTC now, in seconds (east positive).
    virtual int UtcOffsetSeconds() const = 0;
    /// Seconds on the local-time scale: UtcSeconds() + UtcOffsetSeconds().
    std::int64_t LocalSeconds() const { return UtcSeconds() + UtcOffsetSeconds(); }
    /// The local date and time now.
    DateTime LocalNow() const { return FromSeconds(LocalSeconds()); }

    /// Calendar conversion of seconds since the epoch on any scale (proleptic Gregorian).
    static DateTime FromSeconds(std::int64_t seconds);
    static std::int64_t ToSeconds(const DateTime& dateTime);
};

}  // namespace platform
