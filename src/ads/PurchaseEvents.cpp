#include "ads/PurchaseEvents.h"

#include <algorithm>
#include <string>
#include <vector>

struct PurchaseEvents::Subscription::Entry {
    Handler completed;
    Handler failed;
};

namespace {

std::vector<std::weak_ptr<PurchaseEvents::Subscription::Entry>>& Entries() {
    static std::vector<std::weak_ptr<PurchaseEvents::Subscription::Entry>> entries;
    return entries;
}

template <typename Pick>
void Raise(std::string_view product, Pick pick) {
    // A handler may drop subscriptions or add new ones: run over a copy taken first. The name
    // is copied too, since a handler may end the object that owns it.
    const std::string name(product);
    std::vector<std::shared_ptr<PurchaseEvents::Subscription::Entry>> alive;
    for (const auto& weak : Entries()) {
        if (auto entry = weak.lock()) {
            alive.push_back(std::move(entry));
        }
    }
    for (const auto& entry : alive) {
        if (const PurchaseEvents::Handler& handler = pick(*entry)) {
            handler(name);
        }
    }
}

}  // namespace

PurchaseEvents::Subscription& PurchaseEvents::Subscription::operator=(
    Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void PurchaseEvents::Subscription::Reset() {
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

PurchaseEvents::Subscription PurchaseEvents::Subscribe(Handler completed, Handler failed) {
    Subscription subscription;
    subscription.entry_ = std::make_shared<Subscription::Entry>(
        Subscription::Entry{std::move(completed), std::move(failed)});
    Entries().push_back(subscription.entry_);
    return subscription;
}

void PurchaseEvents::RaiseCompleted(std::string_view product) {
    Raise(product, [](const Subscription::Entry& e) -> const Handler& { return e.completed; });
}

void PurchaseEvents::RaiseFailed(std::string_view product) {
    Raise(product, [](const Subscription::Entry& e) -> const Handler& { return e.failed; });
}

int PurchaseEvents::SubscriberCount() {
    int count = 0;
    for (const auto& weak : Entries()) {
        count += weak.expired() ? 0 : 1;
    }
    return count;
}

void PurchaseEvents::Reset() { Entries().clear(); }
