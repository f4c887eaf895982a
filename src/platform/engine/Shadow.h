#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

/// A drop shadow under the UI picture on the same object: the picture's own shape in
/// effectColor, offset by effectDistance (canvas units, y up, so {0, -8} falls below), drawn
/// just before the picture. It lifts a button off what passes beneath it.
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
};

}  // namespace engine
