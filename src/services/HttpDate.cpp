/*
 * Turns a reply's Date and Age texts into a UTC time, or into nothing. Parse tries three forms in
 * turn, each built on Reader, whose failure sticks: a form can take all its pieces in a straight
 * line and test done() once at the end. Only then does Checked judge the ranges and the weekday,
 * so leftovers of a failed read never reach it.
 */
#include "services/HttpDate.h"

#include <array>
#include <charconv>

namespace {

using platform::DateTime;

constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> ShortDays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> LongDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blank = " \t";
    const std::size_t first = text.find_first_not_of(Blank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blank) - first + 1);
}

template <std::size_t N>
int IndexOf(std::string_view word, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == word) {
            return int(i);
        }
    }
    return -1;
}

/// Reads text as it goes: each step takes an exact piece off the front or fails, and once
/// failed stays failed.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    bool done() const { return ok_ && rest_.empty(); }

    /// Exactly `count` digits.
    int Digits(std::size_t count) {
        int value = 0;
        if (!ok_ || rest_.size() < count) {
            ok_ = false;
            return 0;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const char c = rest_[i];
            if (c < '0' || c > '9') {
                ok_ = false;
                return 0;
            }
            value = value * 10 + (c - '0');
        }
        rest_.remove_prefix(count);
        return value;
    }

    // Near the end substr gives a shorter piece, which compares unequal and fails instead of
    // reading past the text.
    void Literal(std::string_view piece) {
        if (ok_ && rest_.substr(0, piece.size()) == piece) {
            rest_.remove_prefix(piece.size());
        } else {
            ok_ = false;
        }
    }

    /// The place among names of the word up to `end`, which is taken too.
    template <std::size_t N>
    int NameUpTo(const std::array<std::string_view, N>& names, char end) {
        const std::size_t at = rest_.find(end);
        if (!ok_ || at == std::string_view::npos) {
            ok_ = false;
            return -1;
        }
        // "Nov" gives 10, which the callers turn into month 11. An unknown name gives -1 and so
        // month 0, but ok_ is false by then.
        const int index = IndexOf(rest_.substr(0, at), names);
        ok_ = index >= 0;
        rest_.remove_prefix(at + 1);
        return index;
    }

    /// hh:mm:ss
    void Clock(DateTime& t) {
        t.hour = Digits(2);
        Literal(":");
        t.minute = Digits(2);
        Literal(":");
        t.second = Digits(2);
    }

private:
    std::string_view rest_;
    bool ok_ = true;
};

// The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

/// Day of the week of a date, 0 for Sunday (1 January 1970 was a Thursday).
int Weekday(const DateTime& t) {
    const std::int64_t days =
        platform::IClock::ToSeconds(DateTime{t.year, t.month, t.day, 0, 0, 0}) / 86400;
    // Day 0 gives 11 % 7 = 4, Thursday. Before 1970 the remainder can be as low as -6, and 11 (4
    // plus a week) keeps the sum positive: day -1 gives 3, Wednesday.
    return int((days % 7 + 11) % 7);
}

std::optional<DateTime> Checked(const DateTime& t, int weekday) {
    // The month is tested before DaysInMonth uses it as an index. The clock needs no lower bound,
    // since Digits yields no negatives. A leap second, 60, is refused.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59 || Weekday(t) != weekday) {
        return std::nullopt;
    }
    return t;
}

/// "Sun, 06 Nov 1994 08:49:37 GMT"
std::optional<DateTime> FixDate(std::string_view text) {
    Reader in(text);
    DateTime t;
    const int weekday = in.NameUpTo(ShortDays, ',');
    in.Literal(" ");
    t.day = in.Digits(2);
    in.Literal(" ");
    t.month = in.NameUpTo(Months, ' ') + 1;
    t.year = in.Digits(4);
    in.Literal(" ");
    in.Clock(t);
    in.Literal(" GMT");
    return in.done() ? Checked(t, weekday) : std::nullopt;
}

/// "Sunday, 06-Nov-94 08:49:37 GMT": a two-digit year from 70 on is the last century's.
std::optional<DateTime> Rfc850Date(std::string_view text) {
    Reader in(text);
    DateTime t;
    const int weekday = in.NameUpTo(LongDays, ',');
    in.Literal(" ");
    t.day = in.Digits(2);
    in.Literal("-");
    t.month = in.NameUpTo(Months, '-') + 1;
    const int year = in.Digits(2);
    t.year = year + (year >= 70 ? 1900 : 2000);
    in.Literal(" ");
    in.Clock(t);
    in.Literal(" GMT");
    return in.done() ? Checked(t, weekday) : std::nullopt;
}

/// "Sun Nov  6 08:49:37 1994": a day below 10 has a blank in place of its first digit.
std::optional<DateTime> AsctimeDate(std::string_view text) {
    Reader in(text);
    DateTime t;
    const int weekday = in.NameUpTo(ShortDays, ' ');
    t.month = in.NameUpTo(Months, ' ') + 1;
    // In "Sun Nov  6" the names and their blanks fill places 0 to 7, so place 8 holds the day's
    // first digit or its padding blank.
    if (!text.empty() && text.size() > 8 && text[8] == ' ') {
        in.Literal(" ");
        t.day = in.Digits(1);
    } else {
        t.day = in.Digits(2);
    }
    in.Literal(" ");
    in.Clock(t);
    in.Literal(" ");
    t.year = in.Digits(4);
    return in.done() ? Checked(t, weekday) : std::nullopt;
}

}  // namespace

std::optional<DateTime> HttpDate::Parse(std::string_view header) {
    header = Trim(header);
    // The longest form, RFC 850's with "Wednesday", has 30 characters.
    if (header.size() > 40) {
        return std::nullopt;
    }
    // The forms exclude one another by how the day name is written and what follows it, so their
    // order does not change the result.
    if (std::optional<DateTime> t = FixDate(header)) {
        return t;
    }
    if (std::optional<DateTime> t = Rfc850Date(header)) {
        return t;
    }
    return AsctimeDate(header);
}

std::optional<DateTime> HttpDate::ServerTime(std::string_view date, std::string_view age) {
    std::optional<DateTime> t = Parse(date);
    if (!t) {
        return std::nullopt;
    }
    age = Trim(age);
    if (age.empty()) {
        return t;
    }
    long long seconds = 0;
    const auto [end, error] = std::from_chars(age.data(), age.data() + age.size(), seconds);
    // from_chars stops at the first non-digit, so the end test refuses "12s"; a number too large
    // for long long comes back as an error.
    if (error != std::errc() || end != age.data() + age.size() || age[0] == '-' || age[0] == '+' ||
        seconds > MaxAgeSeconds) {
        return std::nullopt;
    }
    // Adding in seconds carries over into the date: 23:59:50 with an Age of 20 gives 00:00:10 the
    // next day.
    return platform::IClock::FromSeconds(platform::IClock::ToSeconds(*t) + seconds);
}
