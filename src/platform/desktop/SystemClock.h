#pragma once

#include "platform/services/IClock.h"

namespace platform {

/// The computer's own clock: real UTC seconds and the local time zone's offset now.
class SystemClock final : public IClock {
public:
    std::int64_t UtcSeconds() const override;
    int UtcOffsetSeconds() const override;
};

}  // namespace platform
