// Stored settings values and the big numbers built from them: whatever a key holds, the typed
// readers give a finite value or the key's default, and every big-number operation on the
// result ends with a finite mantissa.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/BigNumber.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/headless/MemorySettingsStore.h"

namespace {

/// Reads the input front to back; past its end everything reads as zero or empty.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <typename T>
    T Take() {
        T value{};
        const size_t n = std::min(sizeof(T), size_ - at_);
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }
    /// A text of up to 40 bytes, ended by a newline.
    std::string TakeText() {
        std::string text;
        while (at_ < size_ && text.size() < 40) {
            const char c = static_cast<char>(data_[at_++]);
            if (c == '\n') {
                break;
            }
            text.push_back(c);
        }
        return text;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

/// Every operation the game runs on balances, both ways round.
void Exercise(BigNumber a, BigNumber b) {
    BigNumber sum = a;
    sum.Add(b);
    FUZZ_REQUIRE(std::isfinite(sum.number));
    BigNumber rest = sum;
    if (rest.IsBiggerThan(b)) {
        // A subtrahend of a larger exponent is refused ("Minus Error") and changes nothing;
        // anything else leaves no debt.
        const bool refused = rest.units < b.units;
        const BigNumber before = rest;
        rest.Minus(b);
        FUZZ_REQUIRE(refused ? rest.number == before.number && rest.units == before.units
                             : rest.number >= 0);
    }
    FUZZ_REQUIRE(std::isfinite(rest.number));
    a.IsBiggerAndNotEquals(b);
    FUZZ_REQUIRE(std::isfinite(a.number));
    FUZZ_REQUIRE(std::isfinite(b.number));
    const std::string text = a.ToString();
    FUZZ_REQUIRE(!text.empty() && text.size() < 420);
    // A price scaled the way callers scale amounts.
    FUZZ_REQUIRE(std::isfinite(BigNumber(a.number * 1e300, a.units).number));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::Services;
    Services::Set<platform::ILog>(std::make_unique<fuzzing::QuietLog>());
    auto& store =
        Services::Set<platform::ISettingsStore>(std::make_unique<platform::MemorySettingsStore>());
    fuzzing::InstallSuffixes();
    Bytes in(data, size);

    // Raw mantissas and exponents, as callers may write them into the public fields.
    BigNumber raw(in.Take<double>(), in.Take<int>());
    BigNumber other(in.Take<double>(), in.Take<int>());
    FUZZ_REQUIRE(std::isfinite(raw.number));
    FUZZ_REQUIRE(std::isfinite(other.number));
    Exercise(raw, other);

    // The same through the settings store: texts for mantissas and longs, ints for exponents,
    // floats for multipliers and timers.
    store.SetString("Coins", in.TakeText());
    store.SetInt("CoinsUnit", in.Take<int>());
    store.SetString("Diamond", in.TakeText());
    store.SetInt("DiamondUnit", in.Take<int>());
    store.SetString("LoginTime", in.TakeText());
    store.SetFloat("IncomeBuffNum", in.Take<float>());
    const BigNumber coins = ManagerUserInfo::GetBigNumberByKey("Coins");
    const BigNumber diamonds = ManagerUserInfo::GetBigNumberByKey("Diamond");
    FUZZ_REQUIRE(std::isfinite(coins.number));
    FUZZ_REQUIRE(coins.number >= 0 && coins.units >= 1 && coins.units <= BigNumber::MaxUnits);
    FUZZ_REQUIRE(std::isfinite(ManagerUserInfo::GetFloatDataByKey("IncomeBuffNum")));
    FUZZ_REQUIRE(std::isfinite(ManagerUserInfo::GetDoubleDataByKey("LoginTime")));
    ManagerUserInfo::GetLongDataByKey("LoginTime");
    Exercise(coins, diamonds);
    Exercise(diamonds, raw);
    return 0;
}
