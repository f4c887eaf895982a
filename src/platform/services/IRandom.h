#pragma once

#include <string_view>

namespace platform {

/// Uniform random integers for the game's draws.
class IRandom {
public:
    static constexpr std::string_view ServiceName = "random";
    virtual ~IRandom() = default;
    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    /// A uniform float in [minInclusive, maxInclusive].
    virtual float RangeFloat(float minInclusive, float maxInclusive) = 0;
};

}  // namespace platform
