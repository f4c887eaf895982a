#pragma once

#include <string_view>

#include "platform/engine/Graphic.h"
#include "platform/engine/Sprite.h"

namespace engine {

/// A UI picture: a sprite tinted by the colour, drawn into the element's rectangle. A filled
/// image shows only fillAmount (0..1) of itself, from the left (Horizontal), from the bottom
/// (Vertical) or clockwise from the top (Radial360). No sprite draws a plain colour rectangle.
class UiImage : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) {
        if (sprite != sprite_) {
            sprite_ = sprite;
            Touch();
        }
    }
    /// Looks the sprite up in the scene's Resources ("Sprites/BtnFree"); throws naming the path
    /// when it is unknown.
    void SetSprite(std::string_view path);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;

private:
    const Sprite* sprite_ = nullptr;
    float fillAmount_ = 1;
};

}  // namespace engine
