#pragma once

#include "platform/services/IClock.h"

namespace platform {

/// A wall clock that moves only when told: tests and the headless mode set and advance it.
class VirtualClock final : public IClock {
public:
    explicit VirtualClock(std::int64_t utcSeconds = 1700000000, int utcOffsetSeconds = 0)
        : utc_(utcSeconds), offset_(utcOffsetSeconds) {}
    std::int64_t UtcSeconds() const override { return utc_; }
    int UtcOffsetSeconds() const override { return offset_; }
    void SetUtc(std::int64_t seconds) { utc_ = seconds; }
    void SetLocal(const DateTime& local) { utc_ = ToSeconds(local) - offset_; }
    void SetUtcOffset(int seconds) { offset_ = seconds; }
    void Advance(double seconds) {
        carry_ += seconds;
        auto whole = std::int64_t(carry_);
        utc_ += whole;
        carry_ -= double(whole);
    }

private:
    std::int64_t utc_;
    int offset_;
    double carry_ = 0;
};

}  // namespace platform
