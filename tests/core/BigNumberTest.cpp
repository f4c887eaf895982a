/*
 * Checks arithmetic, comparison and printing of amounts held as a mantissa, number, and an
 * exponent, units, where units 1 is the plain value and each step up is a factor of 1000. Two
 * conversions recur in the expected values: balancing divides a mantissa above a million by 1000
 * and raises units, while fixing multiplies a mantissa below 1000 and lowers units. The fixture
 * installs a capturing log and three suffix rows before each test and withdraws them afterwards.
 */
#include "core/BigNumber.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfigRow.h"
#include "platform/services/Services.h"

namespace {

/// Keeps every debug line so a test can check what the game wrote to the log.
class CapturingLog final : public platform::ILog {
public:
    // Debug and Error lines share this list, so an empty list means that neither kind was written.
    std::vector<std::string> lines;
    void Debug(std::string_view line) override { lines.emplace_back(line); }
    void Error(std::string_view line) override { lines.emplace_back(line); }
};

// The rows share one key because GetUnit picks a suffix by its position in the list.
ConfigRow SuffixRow(const std::string& part) {
    ConfigRow row;
    row.table = "UnitInfo";
    row.key = "Unit";
    row.cells["Part"] = part;
    return row;
}

class BigNumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = &platform::Services::Set<platform::ILog>(std::make_unique<CapturingLog>());
        suffixes_ = {SuffixRow(""), SuffixRow("K"), SuffixRow("M")};
        // BigNumber gets the address of the vector, so a test can replace a row and the next
        // GetUnit sees it.
        BigNumber::UseUnitSuffixes(&suffixes_);
    }
    void TearDown() override {
        // Withdrawn before the fixture dies, or BigNumber would keep a pointer to a destroyed
        // vector.
        BigNumber::UseUnitSuffixes(nullptr);
        platform::Services::Reset();
    }
    std::vector<ConfigRow> suffixes_;
    // Services owns the log, so this pointer is good until the Reset in TearDown.
    CapturingLog* log_ = nullptr;
};

// The tolerance follows the expected mantissa: 2500 allows 2.5e-6, and values up to 1 allow 1e-9.
// Units must match exactly, so the same amount in another form fails.
void ExpectValue(const BigNumber& value, double number, int units) {
    EXPECT_NEAR(value.number, number, 1e-9 * std::max(1.0, number));
    EXPECT_EQ(value.units, units);
}

TEST_F(BigNumberTest, Construction_BalancesAboveAMillionAndRaisesUnitsToOne) {
    struct Case {
        double num;
        int units;
        double number;
        int expectedUnits;
    };
    // Balancing repeats until the mantissa is at most a million: 2e12 at units 1 goes through 2e9
    // and 2e6 to 2000 at units 4. Exactly 1000000 stays, while 1000000.5 moves up.
    const Case cases[] = {
        {5, 0, 5, 1},
        {5, -3, 5, 1},
        {2500000, 1, 2500, 2},
        {1000000, 1, 1000000, 1},
        {1000000.5, 1, 1000.0005, 2},
        {2e12, 1, 2000, 4},
        {0.5, 2, 0.5, 2},  // small mantissas are left for the comparisons to fix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        ExpectValue(BigNumber(c.num, c.units), c.number, c.expectedUnits);
        BigNumber set;
        set.SetNumber(c.num, c.units);
        ExpectValue(set, c.number, c.expectedUnits);
    }
}

TEST_F(BigNumberTest, WholeNumber_DropsTheLastThreeDigitsFromAMillionOn) {
    struct Case {
        long num;
        double number;
        int units;
    };
    // Whole numbers convert from exactly a million on, and the first step is an integer division:
    // 1234567 becomes 1234 and loses its 567. 1000001000000 becomes 1000001000 at units 2, then
    // balances twice to 1000.001 at units 4.
    const Case cases[] = {
        {999999, 999999, 1},         {1000000, 1000, 2},           {1234567, 1234, 2},
        {1000000000000, 1000000, 3}, {1000001000000, 1000.001, 4}, {0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        ExpectValue(BigNumber(c.num), c.number, c.units);
    }
}

TEST_F(BigNumberTest, SetNumberFromAnother_CopiesWithoutBalancing) {
    BigNumber source;
    // The fields are written directly, since the constructor would balance this mantissa.
    source.number = 5000000;
    source.units = 0;
    BigNumber copy;
    copy.SetNumber(source);
    // The mantissa stays above a million, but units 0 is still raised to 1.
    ExpectValue(copy, 5000000, 1);
}

TEST_F(BigNumberTest, Add_ScalesTheSmallerExponentAndBalances) {
    struct Case {
        BigNumber left, right;
        double number;
        int units;
    };
    // The side with the smaller exponent is scaled down: 7 at units 1 is 0.000007 at units 3, in
    // either order of operands. 999999 + 2 passes a million and balances to 1000.001 at units 2.
    const Case cases[] = {
        {BigNumber(999999, 1), BigNumber(2, 1), 1000.001, 2},
        {BigNumber(5, 3), BigNumber(7, 1), 5.000007, 3},
        {BigNumber(7, 1), BigNumber(5, 3), 5.000007, 3},
        {BigNumber(600, 2), BigNumber(500, 2), 1100, 2},
    };
    for (const Case& c : cases) {
        BigNumber sum = c.left;
        sum.Add(c.right);
        ExpectValue(sum, c.number, c.units);
    }
    // A balance floored at zero must still accept a later Add without a trace of the overdraft.
    BigNumber spent(1, 1);
    spent.Minus(BigNumber(2, 1));
    spent.Add(BigNumber(7, 1));
    ExpectValue(spent, 7, 1);
}

TEST_F(BigNumberTest, Minus_FloorsAtZeroFixesSmallResultsAndIgnoresNegligibleAmounts) {
    struct Case {
        BigNumber left, right;
        double number;
        int units;
    };
    // 1500 - 600 leaves 900 at units 2, which is below 1000 and so is fixed to 900000 at units 1.
    // Taking 3 from 7 at units 9 changes nothing, yet the result is still fixed to 7000 at units
    // 8.
    const Case cases[] = {
        {BigNumber(1000, 2), BigNumber(1001, 2), 0, 0},
        {BigNumber(1500, 2), BigNumber(600, 2), 900000, 1},
        {BigNumber(7, 9), BigNumber(3, 1), 7000, 8},  // same amount, fixed
        {BigNumber(5000, 3), BigNumber(2, 2), 4999.998, 3},
        {BigNumber(10, 1), BigNumber(10, 1), 0, 1},
    };
    for (const Case& c : cases) {
        BigNumber difference = c.left;
        difference.Minus(c.right);
        ExpectValue(difference, c.number, c.units);
    }
    EXPECT_TRUE(log_->lines.empty());
}

TEST_F(BigNumberTest, Minus_OfALargerExponentLogsAndKeepsTheBalance) {
    BigNumber balance(3, 1);
    // The amount is 1000 against a balance of 3. With a larger exponent on the right nothing is
    // subtracted, whereas an overdraft at equal exponents gives zero.
    balance.Minus(BigNumber(1, 2));
    ExpectValue(balance, 3, 1);
    ASSERT_EQ(log_->lines.size(), 1u);
    EXPECT_EQ(log_->lines[0], "Minus Error");
}

TEST_F(BigNumberTest, Comparisons_FixBothSidesAndAllowATolerance) {
    struct Case {
        BigNumber left, right;
        bool bigger, strictlyBigger;
    };
    // The plain comparison accepts a shortfall of 0.005 but not one of 0.02; the strict one
    // rejects equal amounts. 1.5 at units 2 is fixed to 1500 at units 1 before it is compared.
    const Case cases[] = {
        {BigNumber(100, 1), BigNumber(100.005, 1), true, false},
        {BigNumber(100, 1), BigNumber(100, 1), true, false},
        {BigNumber(100, 1), BigNumber(100.02, 1), false, false},
        {BigNumber(0.5, 3), BigNumber(400, 2), true, true},
        {BigNumber(2000, 2), BigNumber(999999, 1), true, true},
        {BigNumber(2, 2), BigNumber(999999, 1), false, false},
        {BigNumber(999999, 1), BigNumber(1, 3), false, false},
        {BigNumber(1500, 1), BigNumber(1.5, 2), true, false},
        // A million in two balanced, fixed forms is the same amount.
        {BigNumber(1000000, 1), BigNumber(1000, 2), true, false},
        {BigNumber(1000, 2), BigNumber(1000000, 1), true, false},
        {BigNumber(999999, 1), BigNumber(1000, 2), false, false},
    };
    for (const Case& c : cases) {
        BigNumber left = c.left;
        BigNumber right = c.right;
        EXPECT_EQ(left.IsBiggerThan(right), c.bigger) << c.left.number << " vs " << c.right.number;
        // The first comparison may have rewritten both operands, so the second starts from fresh
        // copies.
        left = c.left;
        right = c.right;
        EXPECT_EQ(left.IsBiggerAndNotEquals(right), c.strictlyBigger)
            << c.left.number << " vs " << c.right.number;
    }
}

TEST_F(BigNumberTest, Comparison_FixesBothSidesInPlaceAndTakesTemporaries) {
    BigNumber left(0.5, 3);
    BigNumber right(400, 2);
    EXPECT_TRUE(left.IsBiggerThan(right));
    // 0.5 at units 3 takes two steps, through 500 at units 2, to 500000 at units 1.
    ExpectValue(left, 500000, 1);
    ExpectValue(right, 400000, 1);
    EXPECT_TRUE(left.IsBiggerAndNotEquals(BigNumber(0.3, 3)));
}

TEST_F(BigNumberTest, Payment_AllowedByTheComparisonIsTaken) {
    // A price with a small mantissa one unit above the balance: 850K against 900K coins.
    BigNumber coins(900000, 1);
    BigNumber price(850, 2);
    ASSERT_TRUE(coins.IsBiggerThan(price));
    // The comparison has rewritten the price as 850000 at units 1, so the exponents match and the
    // subtraction is not refused.
    coins.Minus(price);
    ExpectValue(coins, 50000, 1);

    // A million coins pay a price of a million written one exponent up.
    BigNumber million(1000000, 1);
    // A mantissa of 1000 is not small enough to be fixed, so the price keeps the higher exponent
    // and Minus has to recognise the equal amount itself.
    BigNumber sameAmount(1000, 2);
    ASSERT_TRUE(million.IsBiggerThan(sameAmount));
    million.Minus(sameAmount);
    EXPECT_EQ(million.ToString(), "0");
    EXPECT_TRUE(log_->lines.empty());
}

TEST_F(BigNumberTest, GetUnit_ReadsTheSuffixRowOfTheExponent) {
    BigNumber value(12, 2);
    EXPECT_EQ(value.GetUnit(), "K");
    value.units = 3;
    EXPECT_EQ(value.GetUnit(), "M");
    value.units = 1;
    EXPECT_EQ(value.GetUnit(), "");
    // Units outside the table, below 1 or above its three rows, give an empty suffix and no error.
    value.units = 0;
    EXPECT_EQ(value.GetUnit(), "");
    value.units = 4;
    EXPECT_EQ(value.GetUnit(), "");
}

TEST_F(BigNumberTest, GetUnit_OfARowWithoutPartFails) {
    ConfigRow broken;
    broken.table = "UnitInfo";
    broken.key = "Unit1";
    // Index 1 is the row that units 2 reads.
    suffixes_[1] = broken;
    EXPECT_THROW(BigNumber(5, 2).GetUnit(), ConfigError);
}

TEST_F(BigNumberTest, ToString_GroupsRoundsHalvesAwayAndAppendsTheSuffix) {
    struct Case {
        BigNumber value;
        const char* text;
    };
    // This zero has units 0, which ToString must also print.
    BigNumber zero(1000, 2);
    zero.Minus(BigNumber(1001, 2));
    // Fixing comes before rounding and the suffix: 0.5 at units 2 prints as 500 without the K. 12
    // at units 7 becomes 12000 at units 6, past the last row.
    const Case cases[] = {
        {BigNumber(999999, 1), "999,999"},
        {BigNumber(12345.678, 2), "12,346K"},
        {BigNumber(0.5, 2), "500"},
        {BigNumber(1000000, 1), "1,000,000"},
        {BigNumber(2.5, 1), "3"},
        {BigNumber(1234.5, 1), "1,235"},
        {BigNumber(0.4, 1), "0"},
        {BigNumber(1500, 3), "1,500M"},
        {BigNumber(12, 7), "12,000"},  // beyond the suffix table: fixed, no suffix
        {zero, "0"},
    };
    for (const Case& c : cases) {
        BigNumber value = c.value;
        EXPECT_EQ(value.ToString(), c.text);
    }
}

}  // namespace
