/*
 * Holds one process-wide list of handler pairs and calls the completed or the skipped half of each
 * when a video ends.
 */
#include "ads/RewardedAdEvents.h"

namespace {

SubscriberList<RewardedAdEvents::Handlers>& Subscribers() {
    // Built on first use, so a subscription made during another file's static setup still finds a
    // list ready.
    static SubscriberList<RewardedAdEvents::Handlers> subscribers;
    return subscribers;
}

void Call(const RewardedAdEvents::Handler& handler) {
    if (handler) {
        handler();
    }
}

}  // namespace

RewardedAdEvents::Subscription RewardedAdEvents::Subscribe(Handler completed, Handler skipped) {
    return Subscribers().Add({std::move(completed), std::move(skipped)});
}

void RewardedAdEvents::RaiseCompleted() {
    Subscribers().ForEach([](const Handlers& h) { Call(h.completed); });
}

void RewardedAdEvents::RaiseSkipped() {
    Subscribers().ForEach([](const Handlers& h) { Call(h.skipped); });
}

int RewardedAdEvents::SubscriberCount() {
    return Subscribers().Count();
}

void RewardedAdEvents::Reset() {
    Subscribers().Clear();
}
