#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

/// A perspective camera at its object's position, looking along the object's +z axis (tilt it
/// down with an x rotation to look at the board). Screen points are pixels of the reference
/// screen (Screen::width × Screen::height) with y down; their z is the depth in world units
/// along the camera's view direction.
class Camera : public Component {
public:
    /// Vertical field of view, degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// What shows behind the world: a sprite path (empty: none) repeated over the whole window
    /// at one picture pixel per screen pixel of the reference screen, also beyond the screen
    /// where the window is of another shape, and a plain colour under it.
    std::string backgroundSprite;
    Color backgroundColor{0.15f, 0.2f, 0.27f, 1};

    /// The screen point of a world point: x, y in pixels (y down), z = depth in front.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point at screen (x, y) and depth z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The ray through a screen point: origin at the camera, unit direction.
    void ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;
    /// Where the ray through a screen point meets the horizontal plane at height y; nothing
    /// when the ray runs level with the plane or away from it.
    std::optional<Vector3> ScreenPointOnPlaneY(Vector2 screen, float y) const;
    /// Screen pixels per world unit at a depth (for sizing sprites drawn in the world).
    float PixelsPerUnitAt(float depth) const;

private:
    float FocalPixels() const;
};

}  // namespace engine
