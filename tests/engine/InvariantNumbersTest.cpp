/*
 * Checks the number writer and reader of platform::ToChars and platform::FromChars against
 * std::to_chars and std::from_chars. Random bit patterns go through Ours and Standard, whose texts
 * must match, and then through ReadBack, which must restore the same bits. A further test compares
 * output with an explicit format and precision. Two tables pin edge cases to literal results as
 * well as to the standard library, so an expectation there does not rest on the library alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/services/InvariantNumbers.h"

// The game writes and reads its numbers through platform::ToChars/FromChars so that the browser
// build (whose standard library has no floating-point to_chars) stores the very same texts. On
// the desktop the standard functions are there to compare against, bit for bit.

namespace {

// Writes the value without format or precision, which asks for the shortest text that reads back
// exactly. For a double that is at most 24 characters, as in -1.7976931348623157e+308, so 64 are
// ample. The string is built from the returned end because no terminator is relied on.
template <typename Number>
std::string Ours(Number value) {
    char buffer[64];
    const auto [end, error] = platform::ToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

template <typename Number>
std::string Standard(Number value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

// Requires the whole text to be consumed, so a reader that stopped early at a plausible value
// would still fail.
template <typename Number>
Number ReadBack(const std::string& text) {
    Number value{};
    const auto [end, error] = platform::FromChars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, std::errc()) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    return value;
}

TEST(InvariantNumbers, RandomDoublesAreWrittenAsToCharsWritesThemAndReadBackExactly) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Any 64-bit pattern can come up, so denormals, infinities and extreme exponents are
        // covered as well as ordinary values. The fixed seed repeats the same values on each run.
        const double value = std::bit_cast<double>(random());
        // NaN is skipped because its payload bits are not kept in the text, so it could not read
        // back bit for bit.
        if (std::isnan(value)) {
            continue;
        }
        const std::string text = Ours(value);
        ASSERT_EQ(text, Standard(value));
        // Bits are compared and not values, since 0.0 == -0.0 would hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ReadBack<double>(text)),
                  std::bit_cast<std::uint64_t>(value))
            << text;
    }
}

TEST(InvariantNumbers, RandomFloatsAreWrittenAsToCharsWritesThemAndReadBackExactly) {
    std::mt19937 random(11);
    for (int i = 0; i < 200000; ++i) {
        // The generator's result type may be wider than 32 bits, and bit_cast needs both sizes
        // equal, hence the cast to uint32_t first.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isnan(value)) {
            continue;
        }
        const std::string text = Ours(value);
        ASSERT_EQ(text, Standard(value));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ReadBack<float>(text)),
                  std::bit_cast<std::uint32_t>(value))
            << text;
    }
}

TEST(InvariantNumbers, GameSizedValuesWithPrecisionAreWrittenAsPrintfWritesThem) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> exponent(-12, 40);
    for (int i = 0; i < 50000; ++i) {
        // Magnitudes run from 1e-12 to 1e40, and odd i gives a negative value, so half the samples
        // carry a sign.
        const double value = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        for (auto [format, precision] :
             {std::pair{std::chars_format::general, 15}, std::pair{std::chars_format::fixed, 0},
              std::pair{std::chars_format::fixed, 2},
              std::pair{std::chars_format::scientific, 3}}) {
            // Fixed notation writes every integer digit: near 1e40 with precision 2 that is about
            // 45 characters, well within 400.
            char ours[400], standard[400];
            const auto a = platform::ToChars(ours, ours + sizeof ours, value, format, precision);
            const auto b =
                std::to_chars(standard, standard + sizeof standard, value, format, precision);
            ASSERT_EQ(std::string(ours, a.ptr), std::string(standard, b.ptr));
        }
    }
}

// One written form: name becomes the test's suffix, and text is the exact expected output.
struct TextCase {
    const char* name;
    double value;
    const char* text;
};

class InvariantNumbersText : public testing::TestWithParam<TextCase> {};

TEST_P(InvariantNumbersText, IsWrittenSo) {
    EXPECT_EQ(Ours(GetParam().value), GetParam().text);
    EXPECT_EQ(Ours(GetParam().value), Standard(GetParam().value));
}

// Without a format the shorter notation wins: 1e15 takes 5 characters as 1e+15 against 16 digits
// written out, and 1e-5 takes 5 as 1e-05 against 7 as 0.00001. The lambda supplies test names,
// which must be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Edges, InvariantNumbersText,
    testing::Values(
        TextCase{"Zero", 0.0, "0"}, TextCase{"NegativeZero", -0.0, "-0"},
        TextCase{"Tenth", 0.1, "0.1"}, TextCase{"Whole", 123456.0, "123456"},
        TextCase{"QuadrillionIsShorterAsExponent", 1e15, "1e+15"},
        TextCase{"SmallIsShorterAsExponent", 1e-5, "1e-05"},
        TextCase{"TieGoesToFixed", 1000.0, "1000"},
        TextCase{"Largest", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        TextCase{"SmallestDenormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
        TextCase{"Infinity", -std::numeric_limits<double>::infinity(), "-inf"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(InvariantNumbers, TheTenthOfAFloatIsWrittenAsAFloat) {
    // Widened to double first, 0.1f would come out as 0.10000000149011612; the short text needs
    // the float overload.
    EXPECT_EQ(Ours(0.1f), "0.1");
}

// One reading: consumed counts the characters from the start of text to the returned pointer, and
// is 0 when nothing could be parsed.
struct ReadCase {
    const char* name;
    const char* text;
    std::errc error;
    int consumed;
};

class InvariantNumbersRead : public testing::TestWithParam<ReadCase> {};

TEST_P(InvariantNumbersRead, AgreesWithFromChars) {
    const std::string text = GetParam().text;
    // Both start from the same value. On invalid text std::from_chars leaves its target alone, so
    // the last comparison then requires ours to be 42 still.
    double ours = 42, standard = 42;
    const auto a = platform::FromChars(text.data(), text.data() + text.size(), ours);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), standard);
    EXPECT_EQ(a.ec, GetParam().error);
    EXPECT_EQ(a.ptr - text.data(), GetParam().consumed);
    EXPECT_EQ(a.ec, b.ec);
    EXPECT_EQ(a.ptr, b.ptr);
    EXPECT_EQ(ours, standard);
}

// Out of range differs from invalid: 1e999 is a well-formed number, so all 5 characters are
// consumed, while the invalid texts consume none. In 7.25x the x ends the number after 4
// characters without an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, InvariantNumbersRead,
    testing::Values(ReadCase{"Plain", "12.5", std::errc(), 4},
                    ReadCase{"Exponent", "-1.5e3", std::errc(), 6},
                    ReadCase{"StopsAtJunk", "7.25x", std::errc(), 4},
                    ReadCase{"Empty", "", std::errc::invalid_argument, 0},
                    ReadCase{"PlusSign", "+1", std::errc::invalid_argument, 0},
                    ReadCase{"LeadingBlank", " 1", std::errc::invalid_argument, 0},
                    ReadCase{"Word", "abc", std::errc::invalid_argument, 0},
                    ReadCase{"TooLarge", "1e999", std::errc::result_out_of_range, 5},
                    ReadCase{"TooSmall", "1e-999", std::errc::result_out_of_range, 6}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

}  // namespace
