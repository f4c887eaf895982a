#pragma once

#include <functional>
#include <memory>
#include <string_view>

/// The purchase service's outcome events as the game sees them: a product bought, or a
/// purchase that did not go through (cancelled or failed). The main loop listens while it is
/// active; the diamond store's rows raise them from the service's answer. Main thread only.
class PurchaseEvents {
public:
    using Handler = std::function<void(std::string_view product)>;

    /// Keeps a pair of handlers subscribed for as long as it lives (or until Reset).
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&&) noexcept;
        ~Subscription() { Reset(); }
        void Reset();
        bool active() const { return entry_ != nullptr; }
        struct Entry;

    private:
        friend class PurchaseEvents;
        std::shared_ptr<Entry> entry_;
    };

    [[nodiscard]] static Subscription Subscribe(Handler completed, Handler failed);
    static void RaiseCompleted(std::string_view product);
    static void RaiseFailed(std::string_view product);
    static int SubscriberCount();
    /// Drops every subscription (tests, a fresh scene).
    static void Reset();
};
