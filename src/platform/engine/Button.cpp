#include "platform/engine/Button.h"

namespace engine {

void Button::Click() {
    if (!interactable) {
        return;
    }
    ++clickCount_;
    // A handler may add or remove handlers (or destroy the window); run over a stable copy
    // only when there is more than one, so the usual single handler costs nothing extra.
    if (listeners_.size() == 1) {
        auto handler = listeners_.front();
        handler();
        return;
    }
    auto handlers = listeners_;
    for (auto& handler : handlers) {
        handler();
    }
}

}  // namespace engine
