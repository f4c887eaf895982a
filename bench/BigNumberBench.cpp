#include <benchmark/benchmark.h>

#include <memory>
#include <random>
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
    }
    ~SuffixTable() {
        DataManager::UnitConfigList.clear();
        GlobalKeyValue::Reset();
        platform::Services::Reset();
    }
};

}  // namespace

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
