/*
 * Checks the shape of the text with one regular expression, then the range of its fields, and
 * turns local time and offset into UTC seconds.
 */
#include "scene/script/ClockStart.h"

#include <regex>
#include <string>

#include "platform/services/IClock.h"

ClockStart ParseClockStart(std::string_view text) {
    static const std::regex pattern(
        R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2}))?(Z|([+-])(\d{2}):?(\d{2}))?$)");
    // The match results point into this string, so it has to live as long as m is read.
    const std::string input(text);
    std::smatch m;
    auto fail = [&input](const char* why) {
        return std::invalid_argument("--now \"" + input + "\": " + why +
                                     " (expected an ISO 8601 time like 2026-12-23T10:00:00+01:00)");
    };
    if (!std::regex_match(input, m, pattern)) {
        throw fail("not a date and time");
    }
    platform::DateTime local;
    local.year = std::stoi(m[1]);
    local.month = std::stoi(m[2]);
    local.day = std::stoi(m[3]);
    local.hour = std::stoi(m[4]);
    local.minute = std::stoi(m[5]);
    local.second = m[6].matched ? std::stoi(m[6]) : 0;
    // February gets 29 days here; the leap year test below then refuses the 29th in a year like
    // 1900 but not in 2000.
    static const int daysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (local.month < 1 || local.month > 12 || local.day < 1 ||
        local.day > daysIn[local.month - 1] || local.hour > 23 || local.minute > 59 ||
        local.second > 59) {
        throw fail("a field is out of range");
    }
    bool leap = (local.year % 4 == 0 && local.year % 100 != 0) || local.year % 400 == 0;
    if (local.month == 2 && local.day == 29 && !leap) {
        throw fail("a field is out of range");
    }
    int offset = 0;
    // Group 8 is the sign, so "Z" and a missing offset both leave the offset at 0.
    if (m[8].matched) {
        int hours = std::stoi(m[9]);
        int minutes = std::stoi(m[10]);
        if (hours > 14 || minutes > 59) {
            throw fail("the UTC offset is out of range");
        }
        offset = (hours * 3600 + minutes * 60) * (m[8] == "-" ? -1 : 1);
    }
    ClockStart start;
    start.utcOffsetSeconds = offset;
    // 10:00:00+01:00 has an offset of 3600, and subtracting it gives 09:00:00 UTC.
    start.utcSeconds = platform::IClock::ToSeconds(local) - offset;
    return start;
}
