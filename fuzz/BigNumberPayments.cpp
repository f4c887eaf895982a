// Payments in big numbers: whatever two amounts are, in whatever representation (a small
// mantissa in a high exponent included), a payment that the comparison allowed is taken whole,
// leaves no debt, and the comparisons agree with each other.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/BigNumber.h"
#include "game/DataManager.h"

namespace {

class CountingLog final : public platform::ILog {
public:
    int minusErrors = 0;
    void Debug(std::string_view line) override { minusErrors += line == "Minus Error"; }
    void Error(std::string_view) override {}
};

/// A non-negative amount from 12 bytes: a mantissa and an exponent of up to 200.
BigNumber Amount(const uint8_t* bytes) {
    double mantissa = 0;
    uint32_t exponent = 0;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::memcpy(&exponent, bytes + sizeof mantissa, sizeof exponent);
    mantissa = std::isfinite(mantissa) ? std::fabs(mantissa) : 0;
    BigNumber value(mantissa, 1 + static_cast<int>(exponent % 200));
    return value;
}

/// a and b within the comparisons' tolerance of each other.
bool Alike(BigNumber a, BigNumber b) {
    BigNumber a2 = a, b2 = b;
    return a.IsBiggerThan(b) && b2.IsBiggerThan(a2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 24) {
        return 0;
    }
    auto& log = platform::Services::Set<platform::ILog>(std::make_unique<CountingLog>());
    fuzzing::InstallSuffixes();
    const BigNumber a = Amount(data);
    const BigNumber b = Amount(data + 12);

    // The comparisons are total and agree with each other.
    {
        BigNumber x = a, y = b, x2 = a, y2 = b, x3 = a, y3 = b;
        const bool atLeast = x.IsBiggerThan(y);
        const bool atMost = y2.IsBiggerThan(x2);
        FUZZ_REQUIRE(atLeast || atMost);
        if (x3.IsBiggerAndNotEquals(y3)) {
            BigNumber x4 = a, y4 = b;
            FUZZ_REQUIRE(atLeast && !y4.IsBiggerAndNotEquals(x4));
        }
    }

    // A comparison changes the representation of both sides, never their amounts.
    {
        BigNumber x = a, y = b;
        x.IsBiggerThan(y);
        FUZZ_REQUIRE(Alike(x, a) && Alike(y, b));
        FUZZ_REQUIRE(!x.ToString().empty() && !y.ToString().empty());
    }

    // A payment the comparison allowed is taken: never refused, never below zero, and what is
    // left plus the price is what was there.
    BigNumber balance = a, price = b;
    if (balance.IsBiggerThan(price)) {
        const BigNumber held = balance;
        const int errors = log.minusErrors;
        balance.Minus(price);
        FUZZ_REQUIRE(log.minusErrors == errors);
        FUZZ_REQUIRE(balance.number >= 0 && std::isfinite(balance.number));
        BigNumber restored = balance;
        restored.Add(price);
        FUZZ_REQUIRE(Alike(restored, held));
    }
    return 0;
}
