#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

/// Base of the UI elements that draw (UiImage, Label). raycastTarget makes the element catch
/// presses (and hide what lies below it from the pointer). `version` goes up on every visible
/// change, so a renderer re-makes a texture only when it changed.
class Graphic : public Component {
public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color c) {
        if (!(c == color_)) {
            color_ = c;
            ++version_;
        }
    }
    std::uint32_t version() const { return version_; }

protected:
    void Touch() { ++version_; }

private:
    Color color_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
