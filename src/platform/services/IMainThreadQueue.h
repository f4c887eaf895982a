#pragma once

#include <functional>
#include <string_view>

namespace platform {

/// Hands work from other threads to the main thread. Post may be called from any thread; the
/// engine drains the queue once a frame on the main thread (after the sequences), running the
/// posted work in the order it was posted.
class IMainThreadQueue {
public:
    static constexpr std::string_view ServiceName = "main-thread queue";
    virtual ~IMainThreadQueue() = default;
    virtual void Post(std::function<void()> work) = 0;
    /// Runs everything posted so far (work posted while draining waits for the next drain).
    /// Main thread only. Returns how many ran.
    virtual int Drain() = 0;
};

}  // namespace platform
