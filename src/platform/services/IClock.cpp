/*
 * Converts between calendar fields and seconds since the epoch with integer arithmetic alone,
 * working in 400-year eras and without checking field ranges.
 */
#include "platform/services/IClock.h"

namespace platform {

namespace {

// Days from 1970-01-01 to a civil date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = unsigned(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

}  // namespace

DateTime IClock::FromSeconds(std::int64_t seconds) {
    // Rounds down for negative input, keeping rest within 0 to 86399: -1 gives day -1 and rest
    // 86399, which is 1969-12-31 23:59:59.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    std::int64_t rest = seconds - days * 86400;
    std::int64_t z = days + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = unsigned(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    unsigned d = doy - (153 * mp + 2) / 5 + 1;
    unsigned m = mp < 10 ? mp + 3 : mp - 9;
    DateTime out;
    // January and February move back to the following calendar year.
    out.year = int(std::int64_t(yoe) + era * 400 + (m <= 2));
    out.month = int(m);
    out.day = int(d);
    out.hour = int(rest / 3600);
    out.minute = int(rest / 60 % 60);
    out.second = int(rest % 60);
    return out;
}

std::int64_t IClock::ToSeconds(const DateTime& t) {
    return DaysFromCivil(t.year, unsigned(t.month), unsigned(t.day)) * 86400 + t.hour * 3600 +
           t.minute * 60 + t.second;
}

}  // namespace platform
