#pragma once

#include <charconv>
#include <concepts>
#include <system_error>

/// Numbers as text in the invariant ("C") notation, the same on every platform the game is built
/// for: stored settings, tables and dumps must read and write alike on the desktop and in the
/// browser. They behave as std::to_chars and std::from_chars do (same results, same layout),
/// but floating-point text goes through {fmt} and fast_float, which every toolchain has; whole
/// numbers go straight to the standard functions.
namespace platform {

/// The shortest text that reads back as the same value, laid out as std::to_chars(first, last,
/// value) lays it out (fixed or scientific, whichever is shorter; fixed on a tie).
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
/// printf's "%.<precision>e", "%.<precision>f" or "%.<precision>g" (general).
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format,
                             int precision);

/// Reads a decimal number from the start of [first, last) as std::from_chars does: an optional
/// minus, digits with an optional point and exponent, or inf/nan; no blanks, no plus sign.
/// `result_out_of_range` (value unchanged) when it is too large or too small for the type.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

template <std::integral Whole>
std::to_chars_result ToChars(char* first, char* last, Whole value) {
    return std::to_chars(first, last, value);
}
template <std::integral Whole>
std::from_chars_result FromChars(const char* first, const char* last, Whole& value) {
    return std::from_chars(first, last, value);
}

}  // namespace platform
