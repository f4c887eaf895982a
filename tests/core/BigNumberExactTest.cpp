// Big numbers checked against exact rational arithmetic (GMP): seeded random amounts and the
// boundaries of the representation, for every operation a payment or a label relies on.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "core/ConfigRow.h"
#include "platform/services/Services.h"

namespace {

class CountingLog final : public platform::ILog {
public:
    int minusErrors = 0;
    void Debug(std::string_view line) override { minusErrors += line == "Minus Error"; }
    void Error(std::string_view) override {}
};

constexpr int HighestUnits = 60;

/// The suffix of every exponent a test reaches, so that labels can be read back exactly.
std::string SuffixOf(int units) {
    static const char* const named[] = {"", "K", "M", "B"};
    return units <= 4 ? named[units - 1] : "u" + std::to_string(units);
}

mpq_class Power1000(int exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 1000, static_cast<unsigned long>(exponent));
    return mpq_class(power);
}

/// The amount a big number stands for, exactly.
mpq_class Exact(const BigNumber& value) {
    const mpq_class mantissa(value.number);
    return value.units <= 1 ? mantissa : mantissa * Power1000(value.units - 1);
}

/// The fixed form of a big number computed without rounding: the mantissa is multiplied by
/// 1000 while it is below 1000 and the exponent is 2 or more.
struct ExactFixed {
    mpq_class mantissa;
    int units;
};

ExactFixed FixExactly(const BigNumber& value) {
    ExactFixed fixed{mpq_class(value.number), value.units};
    while (fixed.mantissa < 1000 && fixed.units >= 2) {
        fixed.mantissa *= 1000;
        fixed.units -= 1;
    }
    return fixed;
}

mpz_class Floor(const mpq_class& value) {
    mpz_class whole;
    mpz_fdiv_q(whole.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
    return whole;
}

/// "#,0": the nearest whole number, halves away from zero, grouped in threes.
std::string GroupedWhole(const mpq_class& nonNegative) {
    const std::string digits = Floor(nonNegative + mpq_class(1, 2)).get_str();
    std::string grouped;
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

/// |a − b| ≤ relative × scale: the room a double's rounding leaves.
bool Close(const mpq_class& a, const mpq_class& b, const mpq_class& scale, double relative) {
    return abs(a - b) <= scale * mpq_class(relative);
}

/// Amounts drawn the way the game makes them, plus the edges of the representation.
class Amounts {
public:
    explicit Amounts(uint64_t seed) : random_(seed) {}

    BigNumber Next() {
        const int units = UnitsBetween(1, HighestUnits);
        switch (Pick(5)) {
            case 0:  // a mantissa anywhere up to the balance limit
                return BigNumber(Uniform(0, 1e6), units);
            case 1:  // small mantissas, as scaled-down prices leave them
                return BigNumber(std::pow(10.0, Uniform(-3, 3)), units);
            case 2: {  // the boundaries of balancing and fixing
                static const double edges[] = {0,        0.001,  0.5, 1,       999.999, 1000,
                                               1000.001, 999999, 1e6, 1e6 + 1, 1e9,     12345.678};
                return BigNumber(edges[Pick(std::size(edges))], units);
            }
            case 3:  // whole amounts, as tables and counters hold them
                return BigNumber(std::floor(Uniform(0, 1e6)), units);
            default:  // a mantissa above the limit, balanced by the constructor
                return BigNumber(Uniform(1e6, 1e12), units);
        }
    }

    /// A second amount near the first: the same exponent, one apart, or far apart.
    BigNumber NextBeside(const BigNumber& first) {
        BigNumber next = Next();
        switch (Pick(4)) {
            case 0:
                next.units = first.units;
                break;
            case 1:
                next.units = std::max(1, first.units + (Pick(2) == 0 ? 1 : -1));
                break;
            case 2:
                next.units = std::max(1, first.units - UnitsBetween(4, 7));
                break;
            default:
                break;
        }
        return BigNumber(next.number, next.units);
    }

private:
    int Pick(size_t count) {
        return static_cast<int>(std::uniform_int_distribution<size_t>(0, count - 1)(random_));
    }
    int UnitsBetween(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    std::mt19937_64 random_;
};

class BigNumberExactTest : public ::testing::TestWithParam<uint64_t> {
protected:
    void SetUp() override {
        log_ = &platform::Services::Set<platform::ILog>(std::make_unique<CountingLog>());
        for (int units = 1; units <= HighestUnits + 10; ++units) {
            ConfigRow row;
            row.table = "UnitInfo";
            row.key = "Unit";
            row.cells["Part"] = SuffixOf(units);
            suffixes_.push_back(row);
        }
        BigNumber::UseUnitSuffixes(&suffixes_);
    }
    void TearDown() override {
        BigNumber::UseUnitSuffixes(nullptr);
        platform::Services::Reset();
    }
    std::vector<ConfigRow> suffixes_;

    static constexpr int Pairs = 20000;
    /// A double keeps 52 bits: sums, differences and fixing stay within a few units in its
    /// last place.
    static constexpr double Rounding = 1e-15;
    /// Scaling by 0.001^gap uses the power of the double nearest 0.001, which is 2.1e-17 too
    /// large relatively, so the scale drifts by that much for every exponent of the gap.
    static double RoundingOver(int gap) { return Rounding + 2.1e-17 * std::abs(gap); }
    CountingLog* log_ = nullptr;
};

TEST_P(BigNumberExactTest, Add_IsTheExactSumWithinADoublesRounding) {
    Amounts amounts(GetParam());
    for (int i = 0; i < Pairs; ++i) {
        const BigNumber a = amounts.Next();
        const BigNumber b = amounts.NextBeside(a);
        BigNumber sum = a;
        sum.Add(b);
        const mpq_class exact = Exact(a) + Exact(b);
        ASSERT_TRUE(Close(Exact(sum), exact, exact, RoundingOver(a.units - b.units)))
            << "(" << a.number << ", " << a.units << ") + (" << b.number << ", " << b.units << ")";
        ASSERT_LE(sum.number, 1e6);
        ASSERT_GE(sum.units, 1);
    }
}

TEST_P(BigNumberExactTest, Minus_IsTheExactDifferenceFlooredAtZeroOrIgnoresANegligibleAmount) {
    Amounts amounts(GetParam());
    for (int i = 0; i < Pairs; ++i) {
        const BigNumber a = amounts.Next();
        const BigNumber b = amounts.NextBeside(a);
        if (a.units < b.units) {
            continue;  // refused, checked by the payment test below
        }
        BigNumber rest = a;
        rest.Minus(b);
        const std::string pair = "(" + std::to_string(a.number) + ", " + std::to_string(a.units) +
                                 ") - (" + std::to_string(b.number) + ", " +
                                 std::to_string(b.units) + ")";
        if (a.units - b.units > 5) {
            // Five exponents or more apart the subtrahend counts for nothing.
            ASSERT_TRUE(Close(Exact(rest), Exact(a), Exact(a), Rounding)) << pair;
            continue;
        }
        const mpq_class exact = Exact(a) - Exact(b);
        if (exact < 0) {
            // Below zero is the zero of a spent balance, unless rounding met it on the way.
            ASSERT_TRUE((rest.units == 0 && rest.number == 0) ||
                        Close(Exact(rest), 0, Exact(a), Rounding))
                << pair;
            continue;
        }
        ASSERT_TRUE(Close(Exact(rest), exact, Exact(a), Rounding)) << pair;
        ASSERT_TRUE(rest.number >= 1000 || rest.units <= 1) << pair << " is not fixed";
    }
}

TEST_P(BigNumberExactTest, Comparisons_AnswerForTheExactAmountsWithTheirTolerance) {
    Amounts amounts(GetParam());
    int compared = 0;
    for (int i = 0; i < Pairs; ++i) {
        const BigNumber a = amounts.Next();
        const BigNumber b = amounts.NextBeside(a);
        // The exact answer: a ≥ b, where amounts within 0.01 of the smaller exponent's
        // mantissa count as equal if the fixed exponents are at most one apart.
        const ExactFixed left = FixExactly(a);
        const ExactFixed right = FixExactly(b);
        const mpq_class diff = Exact(a) - Exact(b);
        const int lower = std::min(left.units, right.units);
        const mpq_class tolerance = std::abs(left.units - right.units) <= 1
                                        ? mpq_class(mpq_class(1, 100) * Power1000(lower - 1))
                                        : mpq_class(0);
        // Fixing rounds each mantissa by a unit in its last place; a pair that close to an edge
        // of the answer is left out, since no double can decide it.
        const mpq_class room = (Exact(a) + Exact(b)) * mpq_class(1e-15);
        if (abs(abs(diff) - tolerance) <= room || abs(diff) <= room) {
            continue;
        }
        const bool bigger = diff > 0 || abs(diff) < tolerance;
        const bool strictly = diff > 0;
        BigNumber x = a, y = b;
        ASSERT_EQ(x.IsBiggerThan(y), bigger)
            << "(" << a.number << ", " << a.units << ") >= (" << b.number << ", " << b.units << ")";
        // Fixing changes the representation only.
        ASSERT_TRUE(Close(Exact(x), Exact(a), Exact(a), Rounding));
        ASSERT_TRUE(Close(Exact(y), Exact(b), Exact(b), Rounding));
        x = a;
        y = b;
        ASSERT_EQ(x.IsBiggerAndNotEquals(y), strictly)
            << "(" << a.number << ", " << a.units << ") > (" << b.number << ", " << b.units << ")";
        ++compared;
    }
    EXPECT_GT(compared, Pairs * 9 / 10);
}

TEST_P(BigNumberExactTest, Payment_ThatTheComparisonAllowedIsTakenWhole) {
    Amounts amounts(GetParam());
    int paid = 0;
    for (int i = 0; i < Pairs; ++i) {
        BigNumber balance = amounts.Next();
        BigNumber price = amounts.NextBeside(balance);
        const BigNumber before = balance;
        const mpq_class exact = Exact(balance) - Exact(price);
        if (!balance.IsBiggerThan(price)) {
            continue;
        }
        const int gap = balance.units - price.units;  // of the fixed forms
        const int errorsBefore = log_->minusErrors;
        balance.Minus(price);
        const std::string pair =
            "(" + std::to_string(before.number) + ", " + std::to_string(before.units) + ") - " +
            "(" + std::to_string(price.number) + ", " + std::to_string(price.units) + ")";
        ASSERT_EQ(log_->minusErrors, errorsBefore) << pair << " was refused";
        if (gap > 5) {
            continue;  // a negligible price, as above
        }
        // The tolerance of the comparison may let a price a hair above the balance through;
        // the balance is then spent to zero, never below.
        const mpq_class expected = exact < 0 ? mpq_class(0) : exact;
        ASSERT_TRUE(Close(Exact(balance), expected, Exact(before), Rounding) ||
                    (exact < 0 && balance.number == 0))
            << pair;
        ++paid;
    }
    EXPECT_GT(paid, Pairs / 4);
}

TEST_P(BigNumberExactTest, ToString_ShowsTheFixedMantissaRoundedAndItsSuffix) {
    Amounts amounts(GetParam());
    int shown = 0;
    for (int i = 0; i < Pairs; ++i) {
        BigNumber value = amounts.Next();
        const ExactFixed fixed = FixExactly(value);
        // A mantissa a rounding away from a half could be shown either way.
        const mpq_class fraction = fixed.mantissa - mpq_class(Floor(fixed.mantissa));
        if (abs(fraction - mpq_class(1, 2)) <= fixed.mantissa * mpq_class(1e-15)) {
            continue;
        }
        ASSERT_EQ(value.ToString(), GroupedWhole(fixed.mantissa) + SuffixOf(fixed.units))
            << "(" << value.number << ", " << value.units << ")";
        ++shown;
    }
    EXPECT_GT(shown, Pairs * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BigNumberExactTest, ::testing::Values(1u, 2u, 3u),
                         [](const ::testing::TestParamInfo<uint64_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
