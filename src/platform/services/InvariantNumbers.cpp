// {fmt} is used as headers alone, so that every build (the browser's too) carries the same code.
#define FMT_HEADER_ONLY
#include "platform/services/InvariantNumbers.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

namespace {

std::to_chars_result Put(char* first, char* last, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

/// Lays out the shortest digits that {fmt} found as std::to_chars does: {fmt} writes big and
/// small values in other places than to_chars would (1e+15 as 1000000000000000), but its digits
/// are the shortest that read back, and those are what to_chars writes too. One exception:
/// a whole number written out in full gets its exact digits (`exactWhole`), as printf's %f
/// would write them, not the shortest digits padded with zeros.
std::string ShortestLayout(std::string_view text, double exactWhole) {
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == 'i' || text.front() == 'n') {
        return sign + std::string(text);  // inf, nan
    }
    int exponent = 0;
    const std::size_t e = text.find('e');
    if (e != std::string_view::npos) {
        exponent = std::stoi(std::string(text.substr(e + 1)));
        text = text.substr(0, e);
    }
    std::string digits;
    int beforePoint = -1;
    for (char c : text) {
        if (c == '.') {
            beforePoint = static_cast<int>(digits.size());
        } else {
            digits.push_back(c);
        }
    }
    if (beforePoint < 0) {
        beforePoint = static_cast<int>(digits.size());
    }
    const std::size_t firstDigit = digits.find_first_not_of('0');
    if (firstDigit == std::string::npos) {
        return sign + "0";
    }
    beforePoint -= static_cast<int>(firstDigit);
    digits.erase(0, firstDigit);
    digits.erase(digits.find_last_not_of('0') + 1);
    // The value is d.ddd × 10^power.
    const int power = beforePoint - 1 + exponent;
    const int count = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1) {
        scientific += '.';
        scientific.append(digits, 1);
    }
    scientific += power < 0 ? "e-" : "e+";
    const int magnitude = power < 0 ? -power : power;
    if (magnitude < 10) {
        scientific += '0';
    }
    scientific += std::to_string(magnitude);

    std::string fixed;
    if (power >= 0) {
        if (count <= power + 1) {
            fixed = fmt::format("{:.0f}", exactWhole);
            if (!fixed.empty() && fixed.front() == '-') {
                fixed.erase(0, 1);
            }
        } else {
            fixed = digits.substr(0, static_cast<std::size_t>(power + 1)) + '.' +
                    digits.substr(static_cast<std::size_t>(power + 1));
        }
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

template <typename Float>
std::from_chars_result ReadFloat(const char* first, const char* last, Float& value) {
    Float read{};
    const auto [end, error] = fast_float::from_chars(first, last, read);
    if (error != std::errc()) {
        return {end, error};
    }
    // fast_float rounds what does not fit to infinity or zero; from_chars calls it out of range.
    const char* digits = first;
    if (digits != end && *digits == '-') {
        ++digits;
    }
    const bool spelledInfinity = digits != end && (*digits == 'i' || *digits == 'I');
    bool nonZeroDigit = false;
    for (const char* p = digits; p != end && *p != 'e' && *p != 'E'; ++p) {
        nonZeroDigit = nonZeroDigit || (*p >= '1' && *p <= '9');
    }
    if ((std::isinf(read) && !spelledInfinity) || (read == 0 && nonZeroDigit)) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    return Put(first, last, ShortestLayout(fmt::format("{}", value), value));
}

std::to_chars_result ToChars(char* first, char* last, float value) {
    return Put(first, last, ShortestLayout(fmt::format("{}", value), value));
}

namespace {

/// Writes straight into [first, last): a number written with a precision needs no layout of
/// its own, nor a string between.
template <typename... Args>
std::to_chars_result PutFormatted(char* first, char* last, fmt::format_string<Args...> format,
                                  Args&&... args) {
    const auto room = static_cast<std::size_t>(last - first);
    const auto written = fmt::format_to_n(first, room, format, std::forward<Args>(args)...);
    if (written.size > room) {
        return {last, std::errc::value_too_large};
    }
    return {written.out, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format,
                             int precision) {
    switch (format) {
        case std::chars_format::scientific:
            return PutFormatted(first, last, "{:.{}e}", value, precision);
        case std::chars_format::fixed:
            return PutFormatted(first, last, "{:.{}f}", value, precision);
        default:
            return PutFormatted(first, last, "{:.{}g}", value, precision);
    }
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return ReadFloat(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return ReadFloat(first, last, value);
}

}  // namespace platform
