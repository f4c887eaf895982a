// Reading a web server's clock from its Date (and Age) header.
#include "services/HttpDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::DateTime;

// An expected value of std::nullopt means the header must be refused. The header is a std::string
// and not a pointer, so that a case can hold a NUL byte in its middle or a long generated run of
// blanks.
struct DateCase {
    const char* name;
    std::string header;
    std::optional<DateTime> expected;
};

class HttpDateParse : public ::testing::TestWithParam<DateCase> {};

TEST_P(HttpDateParse, ReadsTheThreeFormsOfHttpExactlyAndNothingElse) {
    EXPECT_EQ(HttpDate::Parse(GetParam().header), GetParam().expected);
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. In NulInside the length 30 counts the 25 characters up to the seconds, the NUL and
// the 4 of the zone with its blank; without it the string would end at the NUL and only repeat
// NoZone. The weekday has to fit the date: Sat, 02 Jan 2027 reads, the same day with Mon does not.
INSTANTIATE_TEST_SUITE_P(
    Headers, HttpDateParse,
    ::testing::Values(
        // As servers send it (node's http server, nginx, Apache).
        DateCase{"FixDate", "Sat, 02 Jan 2027 18:43:07 GMT", DateTime{2027, 1, 2, 18, 43, 7}},
        DateCase{"FixDateWithBlanks", " \tSat, 02 Jan 2027 18:43:07 GMT ",
                 DateTime{2027, 1, 2, 18, 43, 7}},
        DateCase{"FixDateLeapDay", "Thu, 29 Feb 2024 00:00:00 GMT", DateTime{2024, 2, 29, 0, 0, 0}},
        DateCase{"Rfc850", "Sunday, 06-Nov-94 08:49:37 GMT", DateTime{1994, 11, 6, 8, 49, 37}},
        DateCase{"Rfc850ThisCentury", "Wednesday, 23-Dec-26 10:00:00 GMT",
                 DateTime{2026, 12, 23, 10, 0, 0}},
        DateCase{"Asctime", "Sun Nov  6 08:49:37 1994", DateTime{1994, 11, 6, 8, 49, 37}},
        DateCase{"AsctimeTwoDigitDay", "Wed Dec 23 10:00:00 2026",
                 DateTime{2026, 12, 23, 10, 0, 0}},
        // Garbled.
        DateCase{"Empty", "", std::nullopt}, DateCase{"Blanks", "   ", std::nullopt},
        DateCase{"NoComma", "Sat 02 Jan 2027 18:43:07 GMT", std::nullopt},
        DateCase{"LowerCaseMonth", "Sat, 02 jan 2027 18:43:07 GMT", std::nullopt},
        DateCase{"LowerCaseZone", "Sat, 02 Jan 2027 18:43:07 gmt", std::nullopt},
        DateCase{"NumericZone", "Sat, 02 Jan 2027 18:43:07 +0000", std::nullopt},
        DateCase{"NoZone", "Sat, 02 Jan 2027 18:43:07", std::nullopt},
        DateCase{"OneDigitDay", "Sat, 2 Jan 2027 18:43:07 GMT", std::nullopt},
        DateCase{"TwoDigitYearInFixDate", "Sat, 02 Jan 27 18:43:07 GMT", std::nullopt},
        DateCase{"WrongWeekday", "Mon, 02 Jan 2027 18:43:07 GMT", std::nullopt},
        DateCase{"NoSuchDay", "Tue, 30 Feb 2027 18:43:07 GMT", std::nullopt},
        DateCase{"NoLeapDay", "Thu, 29 Feb 2023 00:00:00 GMT", std::nullopt},
        DateCase{"Hour24", "Sat, 02 Jan 2027 24:00:00 GMT", std::nullopt},
        DateCase{"LeapSecond", "Thu, 31 Dec 2026 23:59:60 GMT", std::nullopt},
        DateCase{"Month13", "Sat, 02 Foo 2027 18:43:07 GMT", std::nullopt},
        // Hostile.
        DateCase{"SignedDigits", "Sat, +2 Jan 2027 18:43:07 GMT", std::nullopt},
        DateCase{"TrailingWords", "Sat, 02 Jan 2027 18:43:07 GMT; now", std::nullopt},
        DateCase{"TwoDates", "Sat, 02 Jan 2027 18:43:07 GMT, Sat, 02 Jan 2027 18:43:07 GMT",
                 std::nullopt},
        DateCase{"NulInside", std::string("Sat, 02 Jan 2027 18:43:07\0 GMT", 30), std::nullopt},
        DateCase{"LineBreakInside", "Sat, 02 Jan 2027\r\n18:43:07 GMT", std::nullopt},
        DateCase{"Overlong", "Sat, 02 Jan 2027 18:43:07 GMT" + std::string(5000, ' ') + "x",
                 std::nullopt},
        DateCase{"FiveDigitYear", "Sat, 02 Jan 20270 18:43:07 GMT", std::nullopt},
        DateCase{"AsctimeMissingYear", "Sun Nov  6 08:49:37", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpDate, ACachedReplyIsAsOldAsItsAgeSays) {
    const char* date = "Sat, 02 Jan 2027 18:43:07 GMT";
    // An empty age leaves the date as it is. The parentheses keep the commas between the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(HttpDate::ServerTime(date, ""), (DateTime{2027, 1, 2, 18, 43, 7}));
    // The age in seconds is added to the date: 18:43:07 plus 3600 seconds is 19:43:07.
    EXPECT_EQ(HttpDate::ServerTime(date, "3600"), (DateTime{2027, 1, 2, 19, 43, 7}));
    // A whole day carries into the next date, and blanks around the number do not matter.
    EXPECT_EQ(HttpDate::ServerTime(date, " 86400 "), (DateTime{2027, 1, 3, 18, 43, 7}));
    // An age that is signed, not made of digits alone or too large spoils the whole answer; it is
    // not taken as zero.
    for (const char* age :
         {"-5", "+5", "1e3", "12 seconds", "99999999999999999999999", "31708801"}) {
        EXPECT_EQ(HttpDate::ServerTime(date, age), std::nullopt) << age;
    }
    // A readable age cannot stand in for the date.
    EXPECT_EQ(HttpDate::ServerTime("", "0"), std::nullopt);
}

}  // namespace
