#pragma once

#include <string>

#include "platform/engine/LazyImage.h"
#include "platform/engine/Math.h"

namespace engine {

/// A picture to draw: a whole registered image or a sub-rectangle of one (a sprite sheet
/// item). Sprites live in Resources for the whole run; components keep plain pointers to them.
/// The image's size is always there; its pixels are drawn when a renderer first asks for them.
struct Sprite {
    std::string path;                  // "Sprites/BtnCoin", or "Sprites/Congratulation" for items
    int index = 0;                     // item index within its sheet (0 for a whole image)
    const LazyImage* image = nullptr;  // kept alive by Resources
    int x = 0;                         // the sub-rectangle in image pixels, y down
    int y = 0;
    int width = 0;
    int height = 0;
    Vector2 pivot{0.5f, 0.5f};
    /// How many image pixels make one world unit when a SpriteRenderer draws it.
    float pixelsPerUnit = 100;
};

}  // namespace engine
