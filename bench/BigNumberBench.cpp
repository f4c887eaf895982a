#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "core/GlobalKeyValue.h"
#include "game/DataManager.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/services/Services.h"

namespace {

constexpr size_t OperandCount = 1024;  // a power of two, so the index wraps with a mask

/// Amounts like the game's: balanced mantissas from 1 to 1 000 000 with exponents close together
/// (incomes added to balances) and a few far apart (a lap's pay against a late-game balance).
std::vector<BigNumber> GameAmounts(unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> mantissa(1.0, 1000000.0);
    std::uniform_int_distribution<int> units(1, 12);
    std::vector<BigNumber> amounts;
    amounts.reserve(OperandCount);
    for (size_t i = 0; i < OperandCount; ++i) {
        amounts.emplace_back(mantissa(random), units(random));
    }
    return amounts;
}

/// The real suffix table, as the game loads it at start.
struct SuffixTable {
    SuffixTable() {
        platform::Services::Set<platform::IAssets>(
            std::make_unique<platform::DirectoryAssets>(LAPDOGS_ASSETS_DIR));
        DataManager::UnitConfigList = GlobalKeyValue::GetXmlData("UnitInfo");
        BigNumber::UseUnitSuffixes(&DataManager::UnitConfigList);
    }
    ~SuffixTable() {
        DataManager::UnitConfigList.clear();
        BigNumber::UseUnitSuffixes(nullptr);
        GlobalKeyValue::Reset();
        platform::Services::Reset();
    }
};

/// The sum as it is written plainly, with one floating-point power per operation: the row the
/// power table is measured against in the same run.
void PlainPowerAdd(BigNumber& sum, const BigNumber& add) {
    const int gap = std::abs(sum.units - add.units);
    const double scale = std::pow(0.001, gap);
    if (sum.units > add.units) {
        sum.number = sum.number + add.number * scale;
    } else {
        sum.number = add.number + sum.number * scale;
        sum.units = add.units;
    }
    while (sum.number > 1000000.0) {
        sum.number /= 1000;
        sum.units += 1;
    }
}

/// The label as it is written plainly: printf's digits, then the grouping, then the suffix.
std::string PrintfText(BigNumber& value) {
    value.FixNumber();
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(std::round(value.number)));
    const std::string plain = digits;
    std::string grouped;
    const size_t lead = plain.size() % 3 == 0 ? 3 : plain.size() % 3;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(plain[i]);
    }
    return grouped + value.GetUnit();
}

}  // namespace

/// The loop of the Add benchmarks without the sum: what the harness itself costs per iteration.
static void BM_BigNumberLoopFloor(benchmark::State& state) {
    const std::vector<BigNumber> amounts = GameAmounts(1);
    size_t i = 0;
    for (auto _ : state) {
        BigNumber sum = amounts[i];
        benchmark::DoNotOptimize(amounts[(i + 1) & (OperandCount - 1)]);
        benchmark::DoNotOptimize(sum);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_BigNumberLoopFloor);

/// One Add of two game amounts into a running balance (the lap payment's path).
static void BM_BigNumberAdd(benchmark::State& state) {
    const std::vector<BigNumber> amounts = GameAmounts(1);
    size_t i = 0;
    for (auto _ : state) {
        BigNumber sum = amounts[i];
        sum.Add(amounts[(i + 1) & (OperandCount - 1)]);
        benchmark::DoNotOptimize(sum);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_BigNumberAdd);

/// The same sums with a power per operation (the reference row for BM_BigNumberAdd).
static void BM_BigNumberAddWithPow(benchmark::State& state) {
    const std::vector<BigNumber> amounts = GameAmounts(1);
    size_t i = 0;
    for (auto _ : state) {
        BigNumber sum = amounts[i];
        PlainPowerAdd(sum, amounts[(i + 1) & (OperandCount - 1)]);
        benchmark::DoNotOptimize(sum);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_BigNumberAddWithPow);

/// One Minus of a smaller amount from a larger one (a purchase after its IsBiggerThan check).
static void BM_BigNumberMinus(benchmark::State& state) {
    std::vector<BigNumber> balances = GameAmounts(2);
    std::vector<BigNumber> prices = GameAmounts(3);
    for (size_t k = 0; k < OperandCount; ++k) {
        if (prices[k].units > balances[k].units) {
            std::swap(prices[k], balances[k]);
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        BigNumber rest = balances[i];
        rest.Minus(prices[i]);
        benchmark::DoNotOptimize(rest);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_BigNumberMinus);

/// A whole payment: the affordability check, which fixes the price, then the Minus.
static void BM_BigNumberPayment(benchmark::State& state) {
    std::vector<BigNumber> balances = GameAmounts(2);
    std::vector<BigNumber> prices = GameAmounts(3);
    size_t i = 0;
    for (auto _ : state) {
        BigNumber rest = balances[i];
        BigNumber price = prices[i];
        if (rest.IsBiggerThan(price)) {
            rest.Minus(price);
        }
        benchmark::DoNotOptimize(rest);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_BigNumberPayment);

/// The display text of a balance with the real suffix table ("12,346K", "1,500aa").
static void BM_BigNumberToString(benchmark::State& state) {
    SuffixTable table;
    const std::vector<BigNumber> amounts = GameAmounts(4);
    size_t i = 0;
    for (auto _ : state) {
        BigNumber value = amounts[i];
        std::string text = value.ToString();
        benchmark::DoNotOptimize(text);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_BigNumberToString);

/// The same labels through printf (the reference row for BM_BigNumberToString).
static void BM_BigNumberToStringWithPrintf(benchmark::State& state) {
    SuffixTable table;
    const std::vector<BigNumber> amounts = GameAmounts(4);
    size_t i = 0;
    for (auto _ : state) {
        BigNumber value = amounts[i];
        std::string text = PrintfText(value);
        benchmark::DoNotOptimize(text);
        i = (i + 1) & (OperandCount - 1);
    }
}
BENCHMARK(BM_BigNumberToStringWithPrintf);
