#pragma once

#include "platform/engine/Component.h"

namespace engine {

/// A layer of UI drawn over the world. A Canvas with no Canvas above it fills the screen (its
/// RectTransform is the screen, 1 canvas unit = 1 screen pixel). Canvases are drawn and hit in
/// sortingOrder (higher on top; equal orders by creation); a nested Canvas is a layer of its own.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace engine
