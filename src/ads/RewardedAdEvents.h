#pragma once

#include <functional>

#include "core/SubscriberList.h"

/// The ads wrapper's rewarded-video outcome events as the game's windows see them. A window
/// subscribes when it opens and drops its subscription when it closes; a completed video pays
/// every window subscribed at that moment. Raised on the main thread.
class RewardedAdEvents {
public:
    using Handler = std::function<void()>;
    struct Handlers {
        Handler completed;
        Handler skipped;
    };
    /// Keeps a pair of handlers subscribed for as long as it lives (or until Reset).
    using Subscription = SubscriberList<Handlers>::Subscription;

    /// Subscribes `completed` and `skipped` (either may be empty) until the result is dropped.
    [[nodiscard]] static Subscription Subscribe(Handler completed, Handler skipped);

    /// Tells every subscribed window that the video was watched to the end.
    static void RaiseCompleted();
    /// Tells every subscribed window that the video was closed early.
    static void RaiseSkipped();
    /// How many windows are subscribed now.
    static int SubscriberCount();
    /// Drops every subscription (tests, a fresh scene).
    static void Reset();
};
