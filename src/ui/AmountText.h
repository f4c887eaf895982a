#pragma once

#include <algorithm>
#include <charconv>
#include <string>

#include "core/BigNumber.h"
#include "platform/services/InvariantNumbers.h"

namespace view_text {

/// An amount the short way rewards show it: three figures at most and the suffix of its
/// exponent ("12M", "1.25K", "950"), in the player's decimal mark. The HUD's counters keep
/// the long form ("12,000K").
inline std::string ShortAmount(const BigNumber& amount) {
    double n = amount.number;
    int units = std::max(amount.units, 1);
    while (n >= 1000) {
        n /= 1000;
        ++units;
    }
    while (n > 0 && n < 1 && units > 1) {
        n *= 1000;
        --units;
    }
    const int decimals = units == 1 || n >= 100 ? 0 : n >= 10 ? 1 : 2;
    char buffer[32];
    auto [end, error] =
        platform::ToChars(buffer, buffer + sizeof buffer, n, std::chars_format::fixed, decimals);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (decimals > 0) {
        // "1.50" reads "1.5", "12.0" reads "12".
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        std::replace(text.begin(), text.end(), '.', BigNumber::decimalMark);
    }
    BigNumber exponent;
    exponent.units = units;
    return text + exponent.GetUnit();
}

}  // namespace view_text
