#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace engine {

/// Draws a sprite in the world at its object's position, facing the camera, `size` world units
/// large (times the object's scale), turned on the screen by the object's world z rotation.
/// Higher sortingOrder draws later (on top); equal orders draw far to near.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color;
    Vector2 size{1, 1};
    int sortingOrder = 0;
    /// Whether the sprite turns with its object's z rotation. Things lying on the board or
    /// standing on it (a card, a dog) keep upright on the screen however their object is turned.
    bool followRotation = true;

    /// Looks the sprite up in the scene's Resources; throws naming an unknown path.
    void SetSprite(std::string_view path);
};

}  // namespace engine
