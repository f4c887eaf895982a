#include "core/BigNumber.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/ConfigRow.h"
#include "platform/services/InvariantNumbers.h"
#include "platform/services/Services.h"

namespace {
constexpr double BalanceLimit = 1000000.0;
constexpr double FixLimit = 1000.0;
constexpr int NegligibleExponentGap = 5;
constexpr double EqualTolerance = 0.01;

/// 0.001 raised to every exponent gap at which it is not yet zero (0.001^108 underflows), written
/// out bit for bit as std::pow(0.001, gap) gives them. A sum scaled from this table is the sum
/// computed with the power, to the last bit, on every platform; tests check the table against
/// the power.
// clang-format off
constexpr std::array<double, 108> ThousandthPowers = {
    0x1p+0, 0x1.0624dd2f1a9fcp-10, 0x1.0c6f7a0b5ed8dp-20,
    0x1.12e0be826d695p-30, 0x1.19799812dea12p-40, 0x1.203af9ee75616p-50,
    0x1.2725dd1d243acp-60, 0x1.2e3b40a0e9b5p-70, 0x1.357c299a88ea8p-80,
    0x1.3ce9a36f23c11p-90, 0x1.4484bfeebc2a1p-100, 0x1.4c4e977ba1f5dp-110,
    0x1.54484932d2e74p-120, 0x1.5c72fb1552d85p-130, 0x1.64cfda3281e3bp-140,
    0x1.6d601ad376abbp-150, 0x1.7624f8a762fdap-160, 0x1.7f1fb6f10934ep-170,
    0x1.8851a0b548ea6p-180, 0x1.91bc08eac9a44p-190, 0x1.9b604aaaca629p-200,
    0x1.a53fc9631d11p-210, 0x1.af5bf109550f6p-220, 0x1.b9b6364f30308p-230,
    0x1.c45016d841baep-240, 0x1.cf2b1970e725dp-250, 0x1.da48ce468e7ccp-260,
    0x1.e5aacf215683dp-270, 0x1.f152bf9f10e95p-280, 0x1.fd424d6faf036p-290,
    0x1.04bd984990e72p-299, 0x1.0aff95cc5b095p-309, 0x1.116805effaeaep-319,
    0x1.17f7d4ed8c341p-329, 0x1.1eaff4a985541p-339, 0x1.25915cd68c9fdp-349,
    0x1.2c9d0b1923749p-359, 0x1.33d4032c2c7f9p-369, 0x1.3b374f06526e2p-379,
    0x1.42c7ff0054689p-389, 0x1.4a8729fc3ddbcp-399, 0x1.5275ed8d8f371p-409,
    0x1.5a956e225d678p-419, 0x1.62e6d72d6dfb6p-429, 0x1.6b6b5b5155ff6p-439,
    0x1.7424348ca1ca2p-449, 0x1.7d12a4670c129p-459, 0x1.8637f41fcad38p-469,
    0x1.8f9574dcf8a77p-479, 0x1.992c7fdc21702p-489, 0x1.a2fe76a3f947dp-499,
    0x1.ad0cc33744e53p-509, 0x1.b758d848fac5dp-519, 0x1.c1e43171a4a1ap-529,
    0x1.ccb0536608d6ap-539, 0x1.d7becc2f23acbp-549, 0x1.e3113363787fbp-559,
    0x1.eea92a61c3122p-569, 0x1.fa885c8d117b1p-579, 0x1.03583fc527ab9p-588,
    0x1.0991a9bfa58cep-598, 0x1.0ff151a99f489p-608, 0x1.1678227871f45p-618,
    0x1.1d270cc510565p-628, 0x1.23ff06eea848p-638, 0x1.2b010d3e1cf5dp-648,
    0x1.322e220a5b186p-658, 0x1.39874ddd8c62bp-668, 0x1.410d9f9b2f7fbp-678,
    0x1.48c22ca71a1c6p-688, 0x1.50a6110d6a9cp-698, 0x1.58ba6fab6f375p-708,
    0x1.610072598869dp-718, 0x1.69794a160cb61p-728, 0x1.72262f3133edbp-738,
    0x1.7b08617a104f9p-748, 0x1.8421286c9bf76p-758, 0x1.8d71d360e13edp-768,
    0x1.96fbb9bb44dcp-778, 0x1.a0c03b1df8b02p-788, 0x1.aac0bf9b9e669p-798,
    0x1.b4feb7eb212dap-808, 0x1.bf7b9d9cce01bp-818, 0x1.ca38f350b22ecp-828,
    0x1.d53844ee47dep-838, 0x1.e07b27dd78b23p-848, 0x1.ec033b40feaa3p-858,
    0x1.f7d228322bb05p-868, 0x1.01f4d0ff10398p-877, 0x1.0825b3323dab9p-887,
    0x1.0e7c9eebc4453p-897, 0x1.14fa7ddefe3a9p-907, 0x1.1ba03f5b21009p-917,
    0x1.226ed86db333dp-927, 0x1.29674405d6392p-937, 0x1.308a831868ad3p-947,
    0x1.37d99cc506d64p-957, 0x1.3f559e7bee6cdp-967, 0x1.46ff9c24cb2ffp-977,
    0x1.4ed8b04671db1p-987, 0x1.56e1fc2f8f365p-997, 0x1.5f1ca820511dp-1007,
    0x1.6789e3750f79ep-1017, 0x0.0b8157268fdafp-1022, 0x0.0002f201d49fbp-1022,
    0x0.000000c1069cdp-1022, 0x0.00000000316a2p-1022, 0x0.00000000000cap-1022,
};
// clang-format on

/// 0.001^gap for a gap of 0 or more.
inline double ThousandthPower(long long gap) {
    return gap < static_cast<long long>(ThousandthPowers.size()) ? ThousandthPowers[gap] : 0.0;
}

inline long long ExponentGap(int a, int b) {
    const long long gap = static_cast<long long>(a) - b;
    return gap < 0 ? -gap : gap;
}

/// Doubles from here on are whole numbers, so rounding leaves them as they are.
constexpr double FirstWholeOnly = 4503599627370496.0;  // 2^52
/// The first double a 64-bit unsigned integer cannot hold.
constexpr double BeyondUnsigned = 18446744073709551616.0;  // 2^64

/// "00" to "99", so digits are written two at a time.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

/// Writes the digits of a whole number with "," between groups of three, ending at end.
/// Returns the first character written.
char* WriteGroupedDigits(uint64_t whole, char* end) {
    char* p = end;
    // Whole groups of three while more digits follow: one pair and one single digit each.
    while (whole >= 1000) {
        const unsigned group = static_cast<unsigned>(whole % 1000);
        whole /= 1000;
        const unsigned pair = group % 100;
        p -= 4;
        p[0] = ',';
        p[1] = static_cast<char>('0' + group / 100);
        p[2] = DigitPairs[2 * pair];
        p[3] = DigitPairs[2 * pair + 1];
    }
    // The leading group of one to three digits: all three are written, and the first character
    // moves past the leading zeros (chosen without a jump, as the digit count varies a lot).
    const unsigned lead = static_cast<unsigned>(whole);
    p[-3] = static_cast<char>('0' + lead / 100);
    p[-2] = DigitPairs[2 * (lead % 100)];
    p[-1] = DigitPairs[2 * (lead % 100) + 1];
    const int leadDigits = 1 + (lead >= 10) + (lead >= 100);
    return p - leadDigits;
}

/// The grouped text of a value beyond what 64 bits hold (or not a number): the exact digits
/// of the nearest whole number, as printf's "%.0f" writes them.
std::string GroupedBeyondUnsigned(double value) {
    const double rounded = std::round(value);
    char digits[400];
    auto [digitsEnd, error] = platform::ToChars(digits, digits + sizeof digits, std::fabs(rounded),
                                                std::chars_format::fixed, 0);
    const size_t count = error == std::errc() ? static_cast<size_t>(digitsEnd - digits) : 0;
    std::string grouped;
    grouped.reserve(count + count / 3 + 1);
    if (rounded < 0) {
        grouped.push_back('-');
    }
    const size_t lead = count % 3 == 0 ? 3 : count % 3;
    for (size_t i = 0; i < count; ++i) {
        if (i >= lead && (i - lead) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

/// Room for the longest text of the fast path: a sign, 20 digits and 6 commas.
constexpr size_t GroupedRoom = 32;

/// The "#,0" text of value written into buffer (GroupedRoom long), or nothing when the value
/// is beyond 64 bits. Returns the first character; the text ends at the buffer's end.
char* WriteGroupedFast(double value, char* bufferEnd, bool& done) {
    const double magnitude = std::fabs(value);
    uint64_t whole = 0;
    if (magnitude < FirstWholeOnly) {
        // Halves go away from zero, as std::round takes them; below 2^52 the fraction is exact.
        whole = static_cast<uint64_t>(static_cast<int64_t>(magnitude));
        if (magnitude - static_cast<double>(whole) >= 0.5) {
            whole += 1;
        }
    } else if (magnitude < BeyondUnsigned) {
        whole = magnitude < 9223372036854775808.0
                    ? static_cast<uint64_t>(static_cast<int64_t>(magnitude))
                    : static_cast<uint64_t>(magnitude);
    } else {
        done = false;  // also not-a-number, which fails every comparison
        return bufferEnd;
    }
    done = true;
    char* first = WriteGroupedDigits(whole, bufferEnd);
    if (value < 0 && whole != 0) {
        *--first = '-';
    }
    return first;
}

}  // namespace

BigNumber::BigNumber(double num, int units) {
    SetNumber(num, units);
}

BigNumber::BigNumber(std::int64_t num) {
    std::int64_t whole = num;
    units = 1;
    if (num >= 1000000) {
        whole = num / 1000;
        units = 2;
    }
    number = static_cast<double>(whole);
    if (whole >= 1000001) {
        BalanceUnits();
    }
}

BigNumber& BigNumber::SetNumber(double num, int unit) {
    units = unit < 1 ? 1 : unit;
    number = num;
    if (unit > MaxUnits) [[unlikely]] {
        // Past the largest exponent an amount saturates (zero and debts keep their mantissa).
        units = MaxUnits;
        if (number > 0) {
            number = BalanceLimit;
        }
    }
    BalanceUnits();
    return *this;
}

BigNumber& BigNumber::SetNumber(const BigNumber& num) {
    number = num.number;
    units = num.units < 1 ? 1 : num.units;
    return *this;
}

BigNumber& BigNumber::Add(const BigNumber& addNumber) {
    const double scale = ThousandthPower(ExponentGap(units, addNumber.units));
    // The side with the larger exponent keeps its mantissa and the other is scaled to it
    // (an equal exponent counts as the addend's). Chosen by selects rather than jumps, since
    // which side is larger is anyone's guess.
    const bool keepOwn = units > addNumber.units;
    const double larger = keepOwn ? number : addNumber.number;
    const double smaller = keepOwn ? addNumber.number : number;
    number = larger + smaller * scale;
    units = keepOwn ? units : addNumber.units;
    BalanceUnits();
    return *this;
}

BigNumber& BigNumber::Minus(const BigNumber& minusNumber) {
    if (units < minusNumber.units) {
        platform::Services::Log().Debug("Minus Error");
        return *this;
    }
    const long long gap = ExponentGap(units, minusNumber.units);
    if (gap <= NegligibleExponentGap) {
        number = number - minusNumber.number * ThousandthPower(gap);
    }
    // Not-a-number fails every comparison; it is spent down to zero like a negative result.
    if (!(number >= 0)) {
        number = 0;
        units = 0;
    } else if (number < FixLimit) {
        FixNumber();
    } else if (number > DBL_MAX) {
        number = DBL_MAX;  // a negative subtrahend taken from a mantissa near the largest
    }
    return *this;
}

namespace {

/// The mantissas of two fixed amounts in the exponent of the smaller one, when that settles the
/// comparison: at equal exponents, and one exponent apart, where a million in the lower exponent
/// and a thousand in the upper one are the same amount in two balanced, fixed forms.
bool CommonMantissas(const BigNumber& a, const BigNumber& b, double& left, double& right) {
    if (a.units == b.units) {
        left = a.number;
        right = b.number;
        return true;
    }
    if (a.units == b.units + 1) {
        left = a.number * 1000;
        right = b.number;
        return true;
    }
    if (b.units == a.units + 1) {
        left = a.number;
        right = b.number * 1000;
        return true;
    }
    return false;
}

}  // namespace

/// An amount allowed against this one, one exponent above it, moves into this exponent (the
/// representation only), so that Minus can take it: a price of (1000, 2) against coins of
/// (1 000 000, 1) becomes (1 000 000, 1).
void BigNumber::TakeIntoUnits(BigNumber& allowed) const {
    // A mantissa too large to take a factor of 1000 (a debt written into the fields) stays.
    if (allowed.units == units + 1 && std::fabs(allowed.number) <= DBL_MAX / 1000) {
        allowed.number *= 1000;
        allowed.units = units;
    }
}

bool BigNumber::IsBiggerThan(BigNumber& currentBigNumber) {
    FixNumber();
    currentBigNumber.FixNumber();
    double left = 0, right = 0;
    if (CommonMantissas(*this, currentBigNumber, left, right)) {
        const double diff = left - right;
        const bool bigger = diff > 0 || std::fabs(diff) < EqualTolerance;
        if (bigger) {
            TakeIntoUnits(currentBigNumber);
        }
        return bigger;
    }
    return units > currentBigNumber.units;
}

bool BigNumber::IsBiggerAndNotEquals(BigNumber& currentBigNumber) {
    FixNumber();
    currentBigNumber.FixNumber();
    double left = 0, right = 0;
    if (CommonMantissas(*this, currentBigNumber, left, right)) {
        const bool bigger = left > right;
        if (bigger) {
            TakeIntoUnits(currentBigNumber);
        }
        return bigger;
    }
    return units > currentBigNumber.units;
}

double BigNumber::FixNumber() {
    if (number < FixLimit && units >= 2) {
        FixSmallNumber();
    }
    return number;
}

void BigNumber::FixSmallNumber() {
    if (number == 0) {
        // Zero stays zero at every exponent; only the exponent changes.
        units = 1;
        return;
    }
    while (number < FixLimit && units >= 2) {
        if (number < -DBL_MAX / 1000) {
            // A negative mantissa never reaches 1000; stop before it leaves the double range.
            break;
        }
        number *= 1000;
        units -= 1;
    }
}

std::string BigNumber::GetUnit() const {
    return std::string(UnitSuffix());
}

std::string_view BigNumber::UnitSuffix() const {
    if (!unitSuffixes_) {
        return {};
    }
    const std::vector<ConfigRow>& suffixes = *unitSuffixes_;
    if (units < 1 || units > static_cast<int>(suffixes.size())) {
        return {};
    }
    const ConfigRow& row = suffixes[units - 1];
    // A suffix row holds the one cell "Part"; looking at the row's first cell spares the search
    // on every label drawn.
    if (!row.cells.empty()) {
        const auto& [column, text] = *row.cells.begin();
        if (std::string_view(column) == std::string_view("Part", 4)) {
            return text;
        }
    }
    return row.At("Part");
}

namespace {

/// The grouped text in the player's language: the fast paths write English commas.
std::string InLanguage(std::string text) {
    if (BigNumber::groupMark != ',') [[unlikely]] {
        std::replace(text.begin(), text.end(), ',', BigNumber::groupMark);
    }
    return text;
}

}  // namespace

std::string BigNumber::ToString() {
    if (units == 0) {
        return FormatGrouped(number);
    }
    FixNumber();
    // The digits end in the middle of the buffer and the suffix follows them, so the text is
    // copied into the string once.
    char buffer[2 * GroupedRoom];
    char* digitsEnd = buffer + GroupedRoom;
    bool done = false;
    char* first = WriteGroupedFast(number, digitsEnd, done);
    const std::string_view suffix = UnitSuffix();
    if (!done) {
        return InLanguage(GroupedBeyondUnsigned(number).append(suffix));
    }
    if (suffix.size() > GroupedRoom) {
        return InLanguage(std::string(first, digitsEnd).append(suffix));
    }
    std::copy(suffix.begin(), suffix.end(), digitsEnd);
    return InLanguage(std::string(first, digitsEnd + suffix.size()));
}

double BigNumber::ToDouble() const {
    return units == 0 ? number : number * std::pow(1000.0, units - 1);
}

void BigNumber::BalanceUnits() {
    // Nearly every value is balanced and finite already; two comparisons say so.
    if (number <= BalanceLimit && number >= -DBL_MAX) [[likely]] {
        return;
    }
    BalanceLargeNumber();
}

void BigNumber::BalanceLargeNumber() {
    if (std::isnan(number)) {
        number = 0;  // an amount that is no number at all is nothing
        return;
    }
    // An overflowed mantissa (infinity) is the largest finite one; balancing then ends after
    // about a hundred steps for every finite mantissa.
    number = std::clamp(number, -DBL_MAX, DBL_MAX);
    while (number > BalanceLimit) {
        if (units >= MaxUnits) {
            // The largest amount a big number holds: it saturates instead of growing on.
            units = MaxUnits;
            number = BalanceLimit;
            return;
        }
        number /= 1000;
        units += 1;
    }
}

std::string FormatGrouped(double value) {
    char buffer[GroupedRoom];
    bool done = false;
    char* first = WriteGroupedFast(value, buffer + GroupedRoom, done);
    if (!done) {
        return InLanguage(GroupedBeyondUnsigned(value));
    }
    return InLanguage(std::string(first, buffer + GroupedRoom));
}
