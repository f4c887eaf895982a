/*
 * Feeds edge values and seeded random values to BigNumber and to small reference functions, and
 * expects the same result from both. An amount is a mantissa and an exponent of 1000, worth number
 * × 1000^(units - 1). Most tests write operands straight into the public fields with Raw, run one
 * operation and hand the result to ExpectSame along with the reference's answer. The text test
 * compares strings instead and needs the suffix table that the fixture installs for BigNumber as a
 * whole.
 */
#include "core/BigNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/ConfigRow.h"
#include "platform/services/Services.h"

// A large table of amounts run through Add, Minus, FixNumber and the display text, checked bit
// for bit against the plain forms of the arithmetic: one floating-point power of 0.001 per
// operation and printf's "%.0f" digits. The fast paths (a table of powers, digits written by
// hand) must never change a balance or a label, so every mantissa here is compared by its bits,
// negative zero included.

namespace {

// The reference amount: {850, 2} stands for 850,000. As an aggregate it keeps the values it is
// given, with no balancing on construction.
struct Plain {
    double number;
    int units;
};

void PlainBalance(Plain& value) {
    // The limit itself stays: 1,000,000 is kept, while 2,500,000 at units 1 becomes 2,500 at units
    // 2. Dividing step by step matters, since each division rounds and the bits are compared.
    // Infinity would never leave this loop, which is why the tests skip operands whose sum or
    // difference overflows.
    while (value.number > 1000000.0) {
        value.number /= 1000;
        value.units += 1;
    }
}

void PlainFix(Plain& value) {
    // Multiplies until the mantissa reaches 1000 or units reaches 1: 0.5 at units 3 becomes 500 at
    // 2, then 500,000 at 1. Zero always goes down to units 1; amounts already at units 0 or 1 are
    // left alone.
    while (value.number < 1000.0 && value.units >= 2) {
        value.number *= 1000;
        value.units -= 1;
    }
}

// The operand with the smaller exponent is scaled to the larger one: (500, 1) + (2, 2) gives 2 +
// 500 × 0.001 = 2.5 at units 2. Equal exponents take the second branch with a scale of exactly 1.
Plain PlainAdd(Plain a, const Plain& b) {
    const int gap = std::abs(a.units - b.units);
    const double scale = std::pow(0.001, gap);
    if (a.units > b.units) {
        a.number = a.number + b.number * scale;
    } else {
        a.number = b.number + a.number * scale;
        a.units = b.units;
    }
    PlainBalance(a);
    return a;
}

Plain PlainMinus(Plain a, const Plain& b) {
    // An amount with the smaller exponent is returned unchanged, even if its value is the larger
    // one, so callers have to bring both to comparable exponents first.
    if (a.units < b.units) {
        return a;
    }
    const int gap = a.units - b.units;
    // Beyond five exponents the subtrahend is ignored, but the result is still fixed below. Within
    // them, (2, 2) - (500, 1) gives 2 - 0.5 = 1.5, which the fix turns into 1,500 at units 1.
    if (gap <= 5) {
        a.number = a.number - b.number * std::pow(0.001, gap);
    }
    // A negative result becomes (0, 0), the one place where units drops to 0. Negative zero does
    // not count as below zero, so it goes on to the fix and keeps its sign.
    if (a.number < 0) {
        a.number = 0;
        a.units = 0;
    } else if (a.number < 1000.0) {
        PlainFix(a);
    }
    return a;
}

std::string PlainGrouped(double value) {
    // std::round takes halves away from zero, whereas "%.0f" alone would normally round them to
    // even: 2.5 must show as 3, not 2.
    const double rounded = std::round(value);
    // Large enough for DBL_MAX, which has 309 digits before the point.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    std::string plain = digits;
    std::string grouped;
    // Tests the rounded value, so -0.4 prints as "0" without a sign and -0.5 as "-1".
    if (rounded < 0) {
        grouped.push_back('-');
    }
    // Length of the first group, 1 to 3 digits: 1234567 has seven digits, so lead is 1 and the
    // text is "1,234,567". The check i >= lead also guards the unsigned subtraction, which would
    // otherwise wrap and put a comma in front of this number.
    const size_t lead = plain.size() % 3 == 0 ? 3 : plain.size() % 3;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(plain[i]);
    }
    return grouped;
}

/// Mantissas that sit on the edges: halves at every size (rounding), the balancing and fixing
/// limits and their neighbours, zero of both signs, negatives, the largest whole doubles, and
/// values far outside the balanced range that callers can still put into the public fields.
std::vector<double> EdgeMantissas() {
    std::vector<double> values = {
        0.0,
        -0.0,
        0.4,
        0.49999999999999994,
        0.5,
        1.5,
        2.5,
        999.4999999999999,
        999.5,
        std::nextafter(1000.0, 0.0),
        1000.0,
        std::nextafter(1000.0, 2000.0),
        1000.0005,
        1000.001,
        12345.678,
        999999.4999999999,
        999999.5,
        std::nextafter(1000000.0, 0.0),
        1000000.0,
        std::nextafter(1000000.0, 2e6),
        1000000.5,
        2500000.0,
        4503599627370495.5,  // the largest double with a half
        9007199254740992.0,
        9007199254740994.0,
        1e18,
        9.2233720368547758e18,
        1.8446744073709552e19,
        1e20,
        1e22,
        1e300,
        DBL_MAX,
        5e-324,
        1e-300,
        0.001,
        -0.4,
        -0.5,
        -1.5,
        -2.5,
        -999.5,
        -1000.0,
        -999999.5,
        -1000000.0,
        -1e20,
    };
    // Adds halves at each power of ten. They are exact up to 1e15; at 1e16 neighbouring doubles
    // are 2 apart, so the half is lost and the whole number itself is tested.
    for (double power = 1; power < 1e17; power *= 10) {
        values.push_back(power + 0.5);
        values.push_back(power - 0.5);
        values.push_back(-(power + 0.5));
    }
    return values;
}

// Returns four values per count, so 40 gives 160. The second kind is spread evenly over the
// decades, because a uniform draw up to 1,000,000 falls below 100,000 just one time in ten. The
// fixed seed makes a run repeatable, though the distributions may differ between standard
// libraries.
std::vector<double> RandomMantissas(unsigned seed, int count) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> balanced(0.0, 1000000.0);
    std::uniform_real_distribution<double> decades(-6.0, 22.0);
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(balanced(random));
        values.push_back(std::pow(10.0, decades(random)));
        values.push_back(std::floor(balanced(random)) + 0.5);
        values.push_back(-balanced(random));
    }
    return values;
}

// The differences between these run from 0 to 700, across the step from 107 to 108 where 0.001 to
// that power goes from about 1e-321 to zero.
const std::vector<int> EdgeUnits = {0,   1,   2,   3,   4,   6,   7,   8,  50,
                                    100, 106, 107, 108, 109, 110, 681, 700};

// Comparing with == would call 0.0 and -0.0 equal.
uint64_t Bits(double value) {
    return std::bit_cast<uint64_t>(value);
}

// The operands serve the failure message alone; callers testing a single amount pass 0, 0 as the
// second. EXPECT lets a sweep carry on and report further mismatches.
void ExpectSame(const BigNumber& actual, const Plain& expected, const char* what, double a, int au,
                double b, int bu) {
    EXPECT_EQ(Bits(actual.number), Bits(expected.number))
        << what << " (" << a << ", " << au << ") and (" << b << ", " << bu << "): got "
        << actual.number << ", expected " << expected.number;
    EXPECT_EQ(actual.units, expected.units)
        << what << " (" << a << ", " << au << ") and (" << b << ", " << bu << ")";
}

// Bypasses the two-argument constructor, which balances the mantissa and raises units to at least
// 1, so operands such as (2500000, 1) or units 0 reach the operation as written.
BigNumber Raw(double number, int units) {
    BigNumber value;
    value.number = number;
    value.units = units;
    return value;
}

class BigNumberTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* suffix : {"", "K", "M", "B", "T", "aa", "ab"}) {
            ConfigRow row;
            row.table = "UnitInfo";
            row.key = "Unit";
            row.cells["Part"] = suffix;
            suffixes_.push_back(row);
        }
        BigNumber::UseUnitSuffixes(&suffixes_);
    }
    void TearDown() override {
        // BigNumber was given a pointer to this fixture's vector, so it has to be cleared before
        // the vector is destroyed.
        BigNumber::UseUnitSuffixes(nullptr);
        platform::Services::Reset();
    }
    std::vector<ConfigRow> suffixes_;
};

TEST_F(BigNumberTableTest, AddMatchesOnePowerPerOperation) {
    std::vector<double> mantissas = EdgeMantissas();
    const std::vector<double> random = RandomMantissas(7, 40);
    mantissas.insert(mantissas.end(), random.begin(), random.end());
    std::mt19937 pick(11);
    std::uniform_int_distribution<int> gap(0, 120);
    for (double a : mantissas) {
        for (double b : mantissas) {
            if (std::fabs(a) > 1e200 && std::fabs(b) > 1e200) {
                continue;  // two mantissas that overflow a double when added
            }
            for (int au : {1, 2, 7, 110}) {
                // Puts the second exponent anywhere from 60 below the first to 60 above it, so it
                // can also be zero or negative.
                const int bu = au + gap(pick) - 60;
                BigNumber sum = Raw(a, au);
                sum.Add(Raw(b, bu));
                ExpectSame(sum, PlainAdd({a, au}, {b, bu}), "Add", a, au, b, bu);
            }
        }
    }
}

TEST_F(BigNumberTableTest, AddAcrossEveryExponentGap) {
    const std::vector<double> mantissas = {0.0, 0.5, 1.0, 999.5, 1000.0, 123456.789, 1000000.0};
    for (double a : mantissas) {
        for (double b : mantissas) {
            for (int au : EdgeUnits) {
                for (int bu : EdgeUnits) {
                    BigNumber sum = Raw(a, au);
                    sum.Add(Raw(b, bu));
                    ExpectSame(sum, PlainAdd({a, au}, {b, bu}), "Add", a, au, b, bu);
                }
            }
        }
    }
}

TEST_F(BigNumberTableTest, AddScalesByThePowerAtEveryGap) {
    for (int gap = 0; gap <= 300; ++gap) {
        // Adding 1 at units 1 to zero at units 1 + gap leaves the scale itself as the mantissa, so
        // this compares the powers one by one. From gap 108 on they are zero.
        BigNumber sum = Raw(0.0, 1 + gap);
        sum.Add(Raw(1.0, 1));
        EXPECT_EQ(Bits(sum.number), Bits(std::pow(0.001, gap))) << "gap " << gap;
    }
}

TEST_F(BigNumberTableTest, MinusMatchesOnePowerPerOperation) {
    std::vector<double> mantissas = EdgeMantissas();
    const std::vector<double> random = RandomMantissas(13, 40);
    mantissas.insert(mantissas.end(), random.begin(), random.end());
    for (double a : mantissas) {
        if (a < 0) {
            continue;  // a balance is never negative; its fix would run off the double range
        }
        for (double b : mantissas) {
            if (a > 1e200 && b < -1e200) {
                continue;  // a difference beyond the double range
            }
            for (int au : {1, 2, 3, 7, 9, 100}) {
                // Includes 5 and 6, the two sides of the cutoff beyond which the subtrahend is
                // ignored.
                for (int gap : {0, 1, 2, 5, 6}) {
                    const int bu = au - gap;
                    BigNumber rest = Raw(a, au);
                    rest.Minus(Raw(b, bu));
                    ExpectSame(rest, PlainMinus({a, au}, {b, bu}), "Minus", a, au, b, bu);
                }
            }
        }
    }
}

TEST_F(BigNumberTableTest, ConstructionAndFixMatchTheLoops) {
    std::vector<double> mantissas = EdgeMantissas();
    const std::vector<double> random = RandomMantissas(17, 200);
    mantissas.insert(mantissas.end(), random.begin(), random.end());
    for (double a : mantissas) {
        for (int units : EdgeUnits) {
            // The constructor treats units below 1 as 1, so the reference starts from there too.
            Plain balanced{a, std::max(units, 1)};
            PlainBalance(balanced);
            ExpectSame(BigNumber(a, units), balanced, "construct", a, units, 0, 0);
            // A negative mantissa stays below 1000 at every step and is multiplied all the way
            // down; at units 110 that is 109 factors of 1000, far past the range of a double.
            if (a >= 0 && units <= 110) {
                Plain fixed{a, units};
                PlainFix(fixed);
                BigNumber value = Raw(a, units);
                value.FixNumber();
                ExpectSame(value, fixed, "fix", a, units, 0, 0);
            }
        }
    }
}

TEST_F(BigNumberTableTest, TextMatchesPrintfDigitsWithGrouping) {
    std::vector<double> mantissas = EdgeMantissas();
    const std::vector<double> random = RandomMantissas(19, 2000);
    mantissas.insert(mantissas.end(), random.begin(), random.end());
    for (double a : mantissas) {
        EXPECT_EQ(FormatGrouped(a), PlainGrouped(a)) << a;
    }
    for (double a : mantissas) {
        // FormatGrouped has covered these above. Here ToString fixes first, so negatives and
        // DBL_MAX are left out, while 1e300 itself is kept.
        if (a < 0 || a > 1e300) {
            continue;
        }
        for (int units : {0, 1, 2, 3, 6, 7, 8, 681}) {
            BigNumber value = Raw(a, units);
            Plain fixed{a, units};
            if (units != 0) {
                PlainFix(fixed);
            }
            std::string expected = PlainGrouped(fixed.number);
            // A suffix exists for units 1 to 7 and is looked up after fixing: 0.5 at units 8
            // becomes 500,000 at units 6 and shows as "500,000aa", while 12345.678 stays at units
            // 8 and shows as "12,346" with no suffix.
            if (units != 0 && fixed.units >= 1 && fixed.units <= 7) {
                expected += suffixes_[fixed.units - 1].At("Part");
            }
            EXPECT_EQ(value.ToString(), expected) << a << " units " << units;
        }
    }
}

}  // namespace
