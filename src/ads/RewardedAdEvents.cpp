#include "ads/RewardedAdEvents.h"

#include <algorithm>
#include <vector>

struct RewardedAdEvents::Subscription::Entry {
    Handler completed;
    Handler skipped;
};

namespace {

std::vector<std::weak_ptr<RewardedAdEvents::Subscription::Entry>>& Entries() {
    static std::vector<std::weak_ptr<RewardedAdEvents::Subscription::Entry>> entries;
    return entries;
}

template <typename Pick>
void Raise(Pick pick) {
    // A handler may close its window (dropping its own subscription) or open another one, so
    // the handlers run from a copy of the list taken before the first call.
    std::vector<std::shared_ptr<RewardedAdEvents::Subscription::Entry>> alive;
    for (const auto& weak : Entries()) {
        if (auto entry = weak.lock()) {
            alive.push_back(std::move(entry));
        }
    }
    for (const auto& entry : alive) {
        const RewardedAdEvents::Handler& handler = pick(*entry);
        if (handler) {
            handler();
        }
    }
}

}  // namespace

void RewardedAdEvents::Subscription::Reset() {
    if (!entry_) {
        return;
    }
    auto& entries = Entries();
    Entry* mine = entry_.get();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [mine](const auto& weak) {
                                     auto locked = weak.lock();
                                     return !locked || locked.get() == mine;
                                 }),
                  entries.end());
    entry_.reset();
}

RewardedAdEvents::Subscription RewardedAdEvents::Subscribe(Handler completed, Handler skipped) {
    Subscription subscription;
    subscription.entry_ =
        std::make_shared<Subscription::Entry>(Subscription::Entry{std::move(completed),
                                                                   std::move(skipped)});
    Entries().push_back(subscription.entry_);
    return subscription;
}

void RewardedAdEvents::RaiseCompleted() {
    Raise([](const Subscription::Entry& e) -> const Handler& { return e.completed; });
}

void RewardedAdEvents::RaiseSkipped() {
    Raise([](const Subscription::Entry& e) -> const Handler& { return e.skipped; });
}

int RewardedAdEvents::SubscriberCount() {
    int count = 0;
    for (const auto& weak : Entries()) {
        count += weak.expired() ? 0 : 1;
    }
    return count;
}

void RewardedAdEvents::Reset() { Entries().clear(); }
