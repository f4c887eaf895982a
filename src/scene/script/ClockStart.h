#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

/// Where a virtual clock starts: UTC seconds and the local zone's offset.
struct ClockStart {
    std::int64_t utcSeconds = 0;
    int utcOffsetSeconds = 0;
};

/// Reads an ISO 8601 date and time, "2026-12-23T10:00:00" with an optional "Z" or UTC offset
/// ("+02:00", "-0500"); seconds may be left out. Without an offset the time is UTC. Throws
/// std::invalid_argument naming the text when it is not such a time.
ClockStart ParseClockStart(std::string_view text);
