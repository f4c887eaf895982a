#pragma once

#include <cstdint>
#include <random>

#include "platform/services/IRandom.h"

namespace platform {

/// Reproducible draws: the same seed gives the same sequence on every machine.
class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(std::uint32_t seed = 1) : engine_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        // Built from the raw 32-bit draws, not std::uniform_int_distribution, whose results
        // differ between standard libraries.
        std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
        return int(std::int64_t(minInclusive) +
                   std::int64_t(std::uint64_t(engine_()) * span >> 32));
    }
    float RangeFloat(float minInclusive, float maxInclusive) override {
        double unit = double(engine_()) / 4294967295.0;
        return float(minInclusive + (maxInclusive - minInclusive) * unit);
    }

private:
    std::mt19937 engine_;
};

}  // namespace platform
