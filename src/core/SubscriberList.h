#pragma once

#include <algorithm>
#include <memory>
#include <vector>

/// Entries subscribed for as long as their subscription lives. Raising runs over a copy of the
/// live entries taken first, so a handler may drop its own subscription, close the window that
/// owns it or subscribe another. Main thread only.
template <typename Entry>
class SubscriberList {
public:
    /// Keeps one entry subscribed until it is dropped or Reset.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept
            : list_(other.list_), entry_(std::move(other.entry_)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                list_ = other.list_;
                entry_ = std::move(other.entry_);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset() {
            if (entry_ && list_) {
                list_->Remove(entry_.get());
            }
            entry_.reset();
        }
        bool active() const { return entry_ != nullptr; }

    private:
        friend class SubscriberList;
        SubscriberList* list_ = nullptr;
        std::shared_ptr<Entry> entry_;
    };

    [[nodiscard]] Subscription Add(Entry entry) {
        Subscription subscription;
        subscription.list_ = this;
        subscription.entry_ = std::make_shared<Entry>(std::move(entry));
        entries_.push_back(subscription.entry_);
        return subscription;
    }

    /// Calls `visit` with every entry subscribed at this moment.
    template <typename Visit>
    void ForEach(Visit visit) const {
        std::vector<std::shared_ptr<Entry>> alive;
        alive.reserve(entries_.size());
        for (const auto& weak : entries_) {
            if (auto entry = weak.lock()) {
                alive.push_back(std::move(entry));
            }
        }
        for (const auto& entry : alive) {
            visit(*entry);
        }
    }

    int Count() const {
        return int(std::count_if(entries_.begin(), entries_.end(),
                                 [](const auto& weak) { return !weak.expired(); }));
    }

    /// Drops every subscription (tests, a fresh scene); their holders become inactive no-ops.
    void Clear() { entries_.clear(); }

private:
    void Remove(const Entry* mine) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [mine](const auto& weak) {
                                          auto locked = weak.lock();
                                          return !locked || locked.get() == mine;
                                      }),
                       entries_.end());
    }

    std::vector<std::weak_ptr<Entry>> entries_;
};
