#pragma once

#include <optional>
#include <string_view>

#include "platform/services/IClock.h"

/// The clock of a web server, read from its reply: the text of the Date header in any of the
/// three forms HTTP allows, and the Age a cache adds to it. Outside input: anything that does
/// not read exactly gives no time, never a guess.
class HttpDate {
public:
    /// The longest Age taken, in seconds (a year); a longer one does not read.
    static constexpr long long MaxAgeSeconds = 366LL * 24 * 3600;

    /// The date and time (UTC) of a Date header: "Sun, 06 Nov 1994 08:49:37 GMT" (the form
    /// servers send), or the obsolete "Sunday, 06-Nov-94 08:49:37 GMT" and
    /// "Sun Nov  6 08:49:37 1994". Blanks around the text are allowed; the weekday must be the
    /// date's.
    static std::optional<platform::DateTime> Parse(std::string_view header);

    /// The server's time when the reply was made: the Date, plus the Age when a cache kept the
    /// reply that long ("" when there was no Age header). Nothing when either does not read.
    static std::optional<platform::DateTime> ServerTime(std::string_view date,
                                                        std::string_view age);
};
