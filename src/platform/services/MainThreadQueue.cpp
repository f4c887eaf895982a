/*
 * Work is collected under the mutex and run outside it, so other threads can keep posting during a
 * drain.
 */
#include "platform/services/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (posted_.empty()) {
            return 0;
        }
        // Swapping unlocks before the work runs, so an item may itself call Post without deadlock.
        running_.swap(posted_);
    }
    int count = 0;
    for (auto& work : running_) {
        work();
        ++count;
    }
    running_.clear();
    return count;
}

}  // namespace platform
