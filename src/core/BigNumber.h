#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ConfigRow;

/// A non-negative amount held as a mantissa and a base-1000 exponent:
/// value = number × 1000^(units − 1). Coins, diamonds, prices and incomes are all BigNumbers.
///
/// The operations work in place and return the object itself so that calls chain. Values are
/// "balanced" (number ≤ 1 000 000) after construction, SetNumber(double, int) and Add; the
/// comparisons, Minus and ToString "fix" their operands first (number ≥ 1000 unless units is
/// 1), which changes the representation only, never the amount.
///
/// Every operation ends and leaves a finite mantissa, whatever it is given: a mantissa that is
/// not a number counts as zero, an infinite one as the largest finite double, and amounts
/// beyond MaxUnits saturate at (1 000 000, MaxUnits).
class BigNumber {
public:
    /// The highest exponent: 1000^999 999 is far past anything the game can earn, and exponent
    /// arithmetic stays far from the int range.
    static constexpr int MaxUnits = 1000000;

    double number = 0;
    int units = 1;

    BigNumber() = default;
    /// units below 1 become 1; the result is balanced.
    BigNumber(double num, int units);
    /// A whole amount (leaderboard scores); amounts of a million or more drop their last three
    /// digits into the exponent. 64 bits wherever `long` is narrower (32-bit targets, wasm).
    explicit BigNumber(std::int64_t num);

    BigNumber& SetNumber(double num, int unit);
    /// Copies the amount without balancing it.
    BigNumber& SetNumber(const BigNumber& num);

    BigNumber& Add(const BigNumber& addNumber);
    /// Subtracts, flooring the result at zero (which is then (0, 0)). A subtrahend with a larger
    /// exponent is refused with "Minus Error" in the debug log.
    BigNumber& Minus(const BigNumber& minusNumber);

    /// this ≥ other, with 0.01 of tolerance on the mantissa. Fixes both sides in place, so
    /// that a price that was just compared can be paid with Minus: a price of (850, 2) against
    /// coins of (900 000, 1) becomes (850 000, 1), which Minus can take from the coins.
    /// A const argument is refused at compile time, since it could not be fixed; a temporary
    /// is fixed and dropped.
    bool IsBiggerThan(BigNumber& currentBigNumber);
    bool IsBiggerThan(BigNumber&& currentBigNumber) { return IsBiggerThan(currentBigNumber); }
    bool IsBiggerThan(const BigNumber& currentBigNumber) = delete;
    /// this > other strictly; fixes both sides in place like IsBiggerThan.
    bool IsBiggerAndNotEquals(BigNumber& currentBigNumber);
    bool IsBiggerAndNotEquals(BigNumber&& currentBigNumber) {
        return IsBiggerAndNotEquals(currentBigNumber);
    }
    bool IsBiggerAndNotEquals(const BigNumber& currentBigNumber) = delete;

    /// Brings number to 1000 or more while units is 2 or more; returns the new number.
    double FixNumber();
    /// The display suffix of the exponent from the UnitInfo table, or "" outside it.
    std::string GetUnit() const;
    /// The display text: the whole number with "," grouping, then the suffix ("12,346K").
    std::string ToString();
    /// The mark between groups of three digits in shown amounts: "76,000" in English,
    /// "76.000" in German. Set with the player's language (ConfigFileMgr); stored texts never
    /// use it.
    static inline char groupMark = ',';
    /// The decimal mark of shown fractions ("x1.5", German "x1,5"), set with groupMark.
    static inline char decimalMark = '.';
    /// The marks of a language element of the language table ("English", "German").
    static void UseMarksOf(std::string_view language) {
        const bool german = language == "German";
        groupMark = german ? '.' : ',';
        decimalMark = german ? ',' : '.';
    }

    /// The value as a plain double (for ratios and tests; loses nothing a double can hold).
    double ToDouble() const;

    /// The suffix rows GetUnit and ToString read, one per exponent from 1 (the UnitInfo table,
    /// column "Part"). Whoever loads the table points here at its rows, which must outlive
    /// every amount shown; nullptr (the start) shows no suffix.
    static void UseUnitSuffixes(const std::vector<ConfigRow>* rows) { unitSuffixes_ = rows; }

private:
    void BalanceUnits();
    void TakeIntoUnits(BigNumber& allowed) const;
    void BalanceLargeNumber();
    void FixSmallNumber();
    /// GetUnit without a copy: a view into the suffix rows.
    std::string_view UnitSuffix() const;

    static inline const std::vector<ConfigRow>* unitSuffixes_ = nullptr;
};

/// Formats a value with the "#,0" pattern of the invariant culture: the nearest whole number
/// (halves away from zero), digits grouped in threes with ",".
std::string FormatGrouped(double value);
