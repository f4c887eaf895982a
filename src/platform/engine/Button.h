#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

/// A UI button. It needs a raycast-target graphic on its object or below it. A click is a press
/// and a release both on the button while it is interactable, without a scroll drag between.
class Button : public Component {
public:
    bool interactable = true;

    /// Adds a click handler; handlers run in the order they were added.
    void AddListener(std::function<void()> onClick) { listeners_.push_back(std::move(onClick)); }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Runs the click handlers as a click would (only when interactable).
    void Click();
    /// Held down by the pointer now, for the renderer's pressed look.
    bool pressed() const { return pressed_; }
    /// Number of clicks so far, for tests.
    int clickCount() const { return clickCount_; }

    bool HandlesPointer() const override { return true; }
    void OnPointerDown() override { pressed_ = interactable; }
    void OnPointerUp() override { pressed_ = false; }
    void OnDisable() override { pressed_ = false; }

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
    int clickCount_ = 0;
};

}  // namespace engine
