/*
 * Keeps one process-wide list of handler pairs and passes a product name to the matching half of
 * each pair. Both outcomes share one template and differ only in the handler they pick.
 */
#include "ads/PurchaseEvents.h"

#include <string>

namespace {

SubscriberList<PurchaseEvents::Handlers>& Subscribers() {
    static SubscriberList<PurchaseEvents::Handlers> subscribers;
    return subscribers;
}

template <typename Pick>
void Raise(std::string_view product, Pick pick) {
    // The name is copied first: a handler may end the object that owns it.
    const std::string name(product);
    Subscribers().ForEach([&](const PurchaseEvents::Handlers& h) {
        // Either half of a pair may be empty, and calling an empty std::function throws. The view
        // handed over is backed by the local copy, so a handler that keeps the name must copy it.
        if (const PurchaseEvents::Handler& handler = pick(h)) {
            handler(name);
        }
    });
}

}  // namespace

PurchaseEvents::Subscription PurchaseEvents::Subscribe(Handler completed, Handler failed) {
    return Subscribers().Add({std::move(completed), std::move(failed)});
}

void PurchaseEvents::RaiseCompleted(std::string_view product) {
    Raise(product, [](const Handlers& h) -> const Handler& { return h.completed; });
}

void PurchaseEvents::RaiseFailed(std::string_view product) {
    Raise(product, [](const Handlers& h) -> const Handler& { return h.failed; });
}

int PurchaseEvents::SubscriberCount() {
    return Subscribers().Count();
}

void PurchaseEvents::Reset() {
    Subscribers().Clear();
}
