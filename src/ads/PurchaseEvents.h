#pragma once

#include <functional>
#include <string_view>

#include "core/SubscriberList.h"

/// The purchase service's outcome events as the game sees them: a product bought, or a
/// purchase that did not go through (cancelled or failed). The main loop listens while it is
/// active; the diamond store's rows raise them from the service's answer. Main thread only.
class PurchaseEvents {
public:
    using Handler = std::function<void(std::string_view product)>;
    struct Handlers {
        Handler completed;
        Handler failed;
    };
    /// Keeps a pair of handlers subscribed for as long as it lives (or until Reset).
    using Subscription = SubscriberList<Handlers>::Subscription;

    [[nodiscard]] static Subscription Subscribe(Handler completed, Handler failed);
    static void RaiseCompleted(std::string_view product);
    static void RaiseFailed(std::string_view product);
    static int SubscriberCount();
    /// Drops every subscription (tests, a fresh scene).
    static void Reset();
};
