#pragma once

#include <mutex>
#include <vector>

#include "platform/services/IMainThreadQueue.h"

namespace platform {

/// The one main-thread queue every backend uses: a locked list swapped out at each drain.
class MainThreadQueue final : public IMainThreadQueue {
public:
    void Post(std::function<void()> work) override;
    int Drain() override;

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
};

}  // namespace platform
